#pragma once

// Body_Home, the home window's panel of a subject: its topics on the left
// (Topic1 .. Topic10), and on the right the chosen topic's name (SubH1) over
// its five papers, each with a first-attempt button and score and, once
// marked below 100 %, a second-attempt button and score.

#include "home/home_rules.h"

#include <QWidget>

#include <array>

class QLabel;

namespace quillmark {

class GraphicPixmaps;
class PercentColumn;

class HomePanel : public QWidget
{
    Q_OBJECT

public:
    HomePanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The subject's topic names, the first `count` of them on show.
    void showTopics(const QStringList &names, int count);
    // The chosen topic stands out in grey.
    void showChosenTopic(int topic);
    // The keyboard's focus on the chosen topic.
    void focusChosenTopic();
    // The name over the paper rows, in two lines at most.
    void showHeading(const QString &heading);
    // The five paper rows of the topic named `heading`.
    void showPaperRows(const std::array<PaperRow, 5> &rows, const QString &heading);

signals:
    void topicChosen(int topic);
    // Paper `row` (1 to 5) of the chosen topic.
    void paperChosen(int row, Attempt attempt);

private:
    void buildTopics();
    void buildPaperRows();
    // Each topic row as high as its name, with space between the rows.
    void layOutTopics();
    // Sets the topics shown in the font size given; the height they need.
    int sizeTopicRows(qreal points);
    // The paper buttons' "on" picture under the pointer, "off" elsewhere.
    void showButtonPictures();

    GraphicPixmaps *m_pixmaps;
    QWidget *m_topicList;
    int m_chosenTopic = 0;
    std::array<QLabel *, 10> m_topics{};
    std::array<QLabel *, 10> m_bullets{};
    QLabel *m_heading;
    PercentColumn *m_percent;
    std::array<QLabel *, 5> m_firstScores{};
    std::array<QLabel *, 5> m_secondScores{};
    std::array<QLabel *, 5> m_firstButtons{};
    std::array<QLabel *, 5> m_secondButtons{};
    std::array<QLabel *, 5> m_badges{}; // "in progress"
};

} // namespace quillmark
