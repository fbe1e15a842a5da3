#pragma once

// The printed report card of a subject, as a document a parent keeps: a
// heading (the program, the subject, the pupil once named, the day it was
// printed), the report's summary and trend, then each topic with its average
// bars and the table of its five papers. The texts are worked out here;
// printing lays them out on the page.

#include "report/report_figures.h"
#include "results/result_store.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quillmark {

// One paper's row; a cell of a paper not done is empty.
struct CardPaper {
    QString name; // "Paper 1"
    QString firstScore;
    QString timeTaken;
    QString date;
    QString secondScore;

    QStringList cells() const { return {name, firstScore, timeTaken, date, secondScore}; }
};

struct CardTopic {
    QString name;
    QString firstAverage; // "85%", or empty before any first attempt
    QString secondAverage;
    double firstFraction = 0; // the bars' lengths, as shares of the whole bar
    double secondFraction = 0;
    QList<CardPaper> papers; // five
};

struct ReportCard {
    QString title; // the program's name
    QString subject;
    QString pupil; // empty while the card names no pupil
    QString printedOn;
    QList<std::pair<QString, QString>> summary; // caption and value, as the report shows them
    QList<double> trend;
    QList<QDate> trendDays; // the day of each, where known
    QString trendInWords;
    QList<CardTopic> topics;
};

// The headings of a topic's table, one per cell of a CardPaper.
const QStringList &CardColumnHeadings();

// The card of the summary's subject, printed on `printedOn`.
ReportCard MakeReportCard(const QString &title, const QString &subject,
                          const SubjectSummary &summary, const ReportFigures &figures,
                          const QDate &printedOn, const QLocale &locale = QLocale());

// Every pupil's card of `subject`, in the pupils' order, each naming its
// pupil: for the teacher of a class. A pupil who has not started the
// subject, or whose results cannot be read, has no card; `notRead` says so
// of the second, one sentence each.
struct ClassCards {
    QList<ReportCard> cards;
    QStringList notRead;
};
Result<ClassCards> MakeClassReportCards(const QString &dataFolder,
                                        const ProductConfiguration &configuration, int subject,
                                        const QDate &printedOn, const QLocale &locale = QLocale());

// The page (from 0) of each block, for blocks of the given heights laid one
// under another on pages of `pageHeight`: a block never runs over two pages,
// it starts the next one instead; one taller than a page has a page of its
// own.
QList<int> PagesOfBlocks(const QList<double> &heights, double pageHeight);

} // namespace quillmark
