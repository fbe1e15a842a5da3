#pragma once

// A class's results for the teacher: every pupil's marked papers of every
// subject, gathered into one table that a spreadsheet opens as it is. Only
// read: nothing in the pupils' folders changes.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillmark {

// One paper of one pupil: its scores ("80", "66.7"), the time it took
// ("0:12:05") and the day it was marked ("2026-12-13"); all empty for a
// paper not marked yet.
struct PaperResultRow {
    QString pupil;
    QString subject;
    QString topic;
    int paper = 0; // within its topic, from 1
    QString firstScore;
    QString secondScore;
    QString timeTaken;
    QString date;
};

struct ClassResults {
    QList<PaperResultRow> rows; // by pupil in the list's order, then subject, topic and paper
    // What could not be read, one sentence each ("Ann's Mathematics results
    // could not be read."); those rows are left out.
    QStringList notRead;
    int pupils = 0;
};

// Every pupil's results of every subject the configuration has. A pupil's
// results of the teacher's quiz count only when they were written for the
// quiz shown now, paper for paper.
Result<ClassResults> ReadClassResults(const QString &dataFolder,
                                      const ProductConfiguration &configuration);

// The rows as CSV: UTF-8 with a byte-order mark, a header row, CR LF line
// ends, and a field quoted when it holds a comma, a quote or a line end.
QByteArray ClassResultsCsv(const QList<PaperResultRow> &rows);

// Writes the CSV of every pupil's results to `path`, whole or not at all.
Result<ClassResults> ExportClassResults(const QString &dataFolder,
                                        const ProductConfiguration &configuration,
                                        const QString &path);

} // namespace quillmark
