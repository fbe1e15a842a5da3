#pragma once

// The printed report card as lines of items, each item placed in a print
// zone: zone k starts 14 × (k − 1) average character widths from the left
// margin. Printing only has to lay the zones out.

#include "results/result_store.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace quillmark {

inline constexpr int kPrintZoneWidth = 14; // in average character widths
inline constexpr int kRuleLength = 128;

struct PrintItem {
    int zone = 1; // 1-based
    QString text;

    bool operator==(const PrintItem &other) const = default;
};
using PrintLine = QList<PrintItem>; // an empty line has no items

// The card of the summary's subject: a title block, then per topic a header
// and one line for each of its five papers (first score, time taken, date,
// second score).
QList<PrintLine> ReportCardLines(const QString &title, const SubjectSummary &summary,
                                 const QLocale &locale = QLocale());

// The column, in average character widths from the margin, at which each
// item of the line starts. An item that runs past the start of the next
// item's zone pushes that item on to the next zone that is free.
QList<int> ZoneColumns(const PrintLine &line);

} // namespace quillmark
