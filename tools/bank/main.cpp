// quillmark-bank: builds the program's question bank from its sources.
//
//   quillmark-bank build BANK_FOLDER OUTPUT_FOLDER   write every resource
//   quillmark-bank check BANK_FOLDER                 read and check the sources
//   quillmark-bank stats BANK_FOLDER                 print the bank's figures

#include "bank_output.h"
#include "bank_reader.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace quillmark::bank;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = args.value(0);
    const bool known = (command == "build" && args.size() == 3) ||
                       ((command == "check" || command == "stats") && args.size() == 2);
    if (!known) {
        err << "usage: quillmark-bank build BANK_FOLDER OUTPUT_FOLDER\n"
               "       quillmark-bank check BANK_FOLDER\n"
               "       quillmark-bank stats BANK_FOLDER\n";
        return 2;
    }
    try {
        const Bank bank = ReadBank(args[1]);
        if (command == "build")
            WriteResources(BankResources(bank), args[2]);
        else if (command == "stats")
            out << BankStats(bank);
        else
            out << "The bank is sound.\n";
    } catch (const BankError &error) {
        err << error.text() << "\n";
        return 1;
    }
    return 0;
}
