// Until the windows arrive, the program loads its built-in configuration into
// the pupil's working folder, makes sure the result files exist and prints the
// subjects and topics it carries.

#include "data/product_configuration.h"
#include "data/working_folder.h"
#include "results/result_store.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace quillmark;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmark"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    Result<QString> folder = WorkingFolder();
    if (!folder) {
        err << folder.error().message << Qt::endl;
        return 1;
    }
    Result<ProductConfiguration> configuration = LoadProductConfiguration(folder.value());
    if (!configuration) {
        err << configuration.error().message << Qt::endl;
        return 1;
    }
    const StoreCheck store = EnsureResultStore(folder.value(), configuration.value());

    out << configuration->productName << Qt::endl;
    out << "Working folder: " << folder.value() << Qt::endl;
    for (int s : configuration->existingSubjects()) {
        const Subject &subject = configuration->subject(s);
        out << Qt::endl << subject.heading << " (" << subject.paperCount << " papers)" << Qt::endl;
        for (int t = 1; t <= subject.topicCount; ++t) {
            const int first = TopicFirstPaper(t);
            out << "  " << t << ". " << subject.topicNames[t - 1] << "  (papers " << PaperId(first)
                << "-" << PaperId(first + kPapersPerTopic - 1) << ")" << Qt::endl;
        }
    }
    for (const DataError &failure : store.failures)
        err << failure.message << Qt::endl;
    out << Qt::endl << "The practice windows are not part of this version yet." << Qt::endl;
    return 0;
}
