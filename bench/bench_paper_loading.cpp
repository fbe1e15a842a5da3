// Times what opening a paper costs in file work: reading a full-size paper's
// four content tables (from the built-in data, in memory) and the subject's
// marks file; beside it, what the tables cost when each went through a
// working file.

#include "data/content_tables.h"
#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "data/resources.h"
#include "results/result_store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;

class BenchPaperLoading : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ProductConfiguration m_configuration;

private slots:
    void initTestCase()
    {
        Result<ProductConfiguration> configuration = LoadProductConfiguration();
        QVERIFY(configuration.ok());
        m_configuration = configuration.value();
        for (int subject : m_configuration.existingSubjects())
            QVERIFY(MendMissingFiles(m_dir.path(), m_configuration, subject).failures.isEmpty());
    }

    void paperContent()
    {
        QBENCHMARK
        {
            Result<PaperContent> paper = ReadPaperContent(2, "130", {});
            QVERIFY(paper.ok() && paper->slotCount() == 20);
        }
    }

    // Each table written to a working file, read back and deleted: the disk
    // work that opening a paper no longer does.
    void paperContentThroughWorkingFiles()
    {
        const QString path = m_dir.filePath("table.txt");
        QBENCHMARK
        {
            for (int table = kPaperListTable; table <= kMarksTable; ++table) {
                QVERIFY(
                    WriteResourceFile(ContentTableResource(2, table), path, {}, FileUse::Working));
                QVERIFY(ReadRecordFileLines(path).ok());
                QVERIFY(QFile::remove(path));
            }
        }
    }

    void marksFile()
    {
        QBENCHMARK
        {
            Result<SubjectSummary> summary =
                ReadSubjectSummary(m_dir.path(), m_configuration, 2, "QT", {});
            QVERIFY(summary.ok());
        }
    }

    void paperAndMarks()
    {
        QBENCHMARK
        {
            Result<PaperContent> paper = ReadPaperContent(2, "130", {});
            Result<SubjectSummary> summary =
                ReadSubjectSummary(m_dir.path(), m_configuration, 2, "QT", {});
            QVERIFY(paper.ok() && summary.ok());
        }
    }
};

QTEST_GUILESS_MAIN(BenchPaperLoading)
#include "bench_paper_loading.moc"
