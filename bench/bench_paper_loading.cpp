// Times what opening a paper costs in file work: reading a full-size paper's
// four content tables (each written out from the built-in data, read and
// deleted) and the subject's marks file.

#include "data/content_tables.h"
#include "data/product_configuration.h"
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
            Result<PaperContent> paper = ReadPaperContent(m_dir.path(), 2, "130");
            QVERIFY(paper.ok() && paper->slotCount() == 20);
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
            Result<PaperContent> paper = ReadPaperContent(m_dir.path(), 2, "130");
            Result<SubjectSummary> summary =
                ReadSubjectSummary(m_dir.path(), m_configuration, 2, "QT", {});
            QVERIFY(paper.ok() && summary.ok());
        }
    }
};

QTEST_GUILESS_MAIN(BenchPaperLoading)
#include "bench_paper_loading.moc"
