// quillmark-bank: builds the program's question bank from its sources.
//
//   quillmark-bank build BANK_FOLDER OUTPUT_FOLDER   write every resource
//   quillmark-bank check FOLDER                      read and check the sources
//   quillmark-bank stats FOLDER                      print the bank's figures
//   quillmark-bank gift [--subject NAME] FILE.gift OUTPUT_FOLDER
//                                                    a GIFT quiz as a subject folder
//
// FOLDER is a whole bank (product.txt and its subject folders) or one
// subject's folder, as a teacher's bank is kept.

#include "bank/bank_output.h"
#include "bank/bank_reader.h"
#include "bank/gift_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace quillmark::bank;

namespace {

const char *const kUsage = "usage: quillmark-bank build BANK_FOLDER OUTPUT_FOLDER\n"
                           "       quillmark-bank check FOLDER\n"
                           "       quillmark-bank stats FOLDER\n"
                           "       quillmark-bank gift [--subject NAME] FILE.gift OUTPUT_FOLDER\n";

// A whole bank, or a subject folder on its own as a bank of one subject.
Bank ReadAnyBank(const QString &folder)
{
    if (QFileInfo::exists(QDir(folder).filePath("product.txt")) ||
        !QFileInfo::exists(QDir(folder).filePath("subject.txt")))
        return ReadBank(folder);
    Bank bank;
    bank.subjects << ReadSubjectFolder(folder);
    return bank;
}

int ConvertGift(QStringList args, QTextStream &out, QTextStream &err)
{
    QString heading;
    if (args.value(0) == "--subject") {
        heading = args.value(1);
        args = args.mid(2);
    }
    if (args.size() != 2) {
        err << kUsage;
        return 2;
    }
    const GiftConversion conversion = ConvertGiftFile(args[0], heading);
    for (const QString &told : conversion.changes + conversion.warnings)
        err << told << "\n";
    WriteBankFolder(conversion, args[1]);
    // What was written is read back as the program will read it.
    const Subject subject = ReadSubjectFolder(args[1]);
    out << "Wrote \"" << subject.heading << "\" to " << args[1] << ": " << subject.topics.size()
        << " topic(s), " << subject.paperCount() << " papers, " << conversion.warnings.size()
        << " question(s) left out.\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = args.value(0);
    const bool known = (command == "build" && args.size() == 3) ||
                       ((command == "check" || command == "stats") && args.size() == 2) ||
                       command == "gift";
    if (!known) {
        err << kUsage;
        return 2;
    }
    try {
        if (command == "gift")
            return ConvertGift(args.mid(1), out, err);
        const Bank bank = command == "build" ? ReadBank(args[1]) : ReadAnyBank(args[1]);
        if (command == "build")
            WriteResources(BankResources(bank), args[2]);
        else if (command == "stats")
            out << BankStats(bank);
        else
            out << "The bank is sound.\n";
    } catch (const GiftFaults &faults) {
        err << faults.told.join(u'\n') << "\n";
        return 1;
    } catch (const BankError &error) {
        err << error.text() << "\n";
        return 1;
    }
    return 0;
}
