// quillmark-bank: builds the program's question bank from its sources,
// checks a bank, or converts a teacher's GIFT quiz into a subject folder.
// "quillmark-bank --help" lists the commands.

#include "bank/bank_output.h"
#include "bank/bank_reader.h"
#include "bank/gift_import.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace quillmark::bank;

namespace {

// A whole bank, or a subject folder on its own as a bank of one subject.
BankResult<Bank> ReadAnyBank(const QString &folder)
{
    // A folder is read as a whole bank when it holds product.txt, or when it has no subject.txt;
    // only a folder with subject.txt and no product.txt is read as a bank of that one subject.
    if (QFileInfo::exists(QDir(folder).filePath("product.txt")) ||
        !QFileInfo::exists(QDir(folder).filePath("subject.txt")))
        return ReadBank(folder);
    BankResult<Subject> subject = ReadSubjectFolder(folder);
    // A failed subject read hands back its own error unchanged, so the caller reports it the same
    // way as a failure from ReadBank.
    if (!subject)
        return subject.error();
    Bank bank;
    bank.subjects << std::move(subject).value();
    return bank;
}

// Tells the fault on the error stream; the exit status of a failed command.
int Failed(const BankFault &fault, QTextStream &err)
{
    // Every line the fault has to tell is printed, one per line, and the caller gets status 1.
    err << fault.everythingTold().join(u'\n') << "\n";
    return 1;
}

int ConvertGift(const QString &file, const QString &output, const QString &heading,
                QTextStream &out, QTextStream &err)
{
    // The heading is the --subject value, which is empty when the option is not given.
    const BankResult<GiftConversion> conversion = ConvertGiftFile(file, heading);
    if (!conversion)
        return Failed(conversion.error(), err);
    // Changes, warnings and faults from the conversion go to the error stream before anything is
    // written, so they are shown even if writing then fails.
    for (const QString &told : conversion->changes + conversion->warnings + conversion->faults)
        err << told << "\n";
    if (const BankStatus written = WriteBankFolder(*conversion, output); !written)
        return Failed(written.error(), err);
    // What was written is read back as the program will read it.
    const BankResult<Subject> subject = ReadSubjectFolder(output);
    if (!subject)
        return Failed(subject.error(), err);
    // In the summary, the conversion's warnings count as questions left out and its faults as
    // questions that could not be read.
    out << "Wrote \"" << subject->heading << "\" to " << output << ": " << subject->topics.size()
        << " topic(s), " << subject->paperCount() << " papers, " << conversion->warnings.size()
        << " question(s) left out, " << conversion->faults.size() << " that could not be read.\n";
    return 0;
}

// The arguments each command takes after its name.
qsizetype ArgumentsOf(const QString &command)
{
    // build and gift take an input and an output; check and stats take one folder; any other name
    // gives -1.
    if (command == "build" || command == "gift")
        return 2;
    if (command == "check" || command == "stats")
        return 1;
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quillmark-bank");
    QCoreApplication::setApplicationVersion(QUILLMARK_FULL_VERSION);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Builds Quillmark's question bank from its sources, checks a bank, or converts a GIFT "
        "quiz into a subject folder.\n\n"
        "  build BANK_FOLDER OUTPUT_FOLDER   write every resource of the bank\n"
        "  check FOLDER                      read and check the sources\n"
        "  stats FOLDER                      print the bank's figures\n"
        "  gift FILE.gift OUTPUT_FOLDER      a GIFT quiz as a subject folder\n\n"
        "FOLDER is a whole bank (product.txt and its subject folders) or one subject's "
        "folder, as a teacher's bank is kept.");
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    const QCommandLineOption version({"v", "version"}, "Shows the version.");
    parser.addOptions({help, version});
    const QCommandLineOption subjectName("subject", "The subject's name (gift only).", "NAME");
    parser.addOption(subjectName);
    parser.addPositionalArgument("command", "build, check, stats or gift");
    parser.addPositionalArgument("arguments", "the command's folders or files", "[...]");

    // Help and version are honoured only after a successful parse, and they are checked before the
    // command, so "--help" works with no command given.
    const bool parsed = parser.parse(app.arguments());
    if (parsed && parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        out << "quillmark-bank " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    // Usage faults exit with status 2 rather than 1: a parse error, an argument count that does
    // not fit the command, or --subject given to a command other than gift.
    if (!parsed || ArgumentsOf(command) != args.size() - 1 ||
        (parser.isSet(subjectName) && command != "gift")) {
        if (!parsed)
            err << parser.errorText() << "\n";
        err << parser.helpText();
        return 2;
    }
    // gift returns from here, so args[2] is used below only by build.
    if (command == "gift")
        return ConvertGift(args[1], args[2], parser.value(subjectName), out, err);
    // build reads only a whole bank through ReadBank, while check and stats also accept a single
    // subject's folder.
    const BankResult<Bank> bank = command == "build" ? ReadBank(args[1]) : ReadAnyBank(args[1]);
    if (!bank)
        return Failed(bank.error(), err);
    // build writes the bank's resources into its second folder, stats prints the figures, and
    // check, the one command left, only reports that reading succeeded.
    if (command == "build") {
        if (const BankStatus written = WriteResources(BankResources(*bank), args[2]); !written)
            return Failed(written.error(), err);
    } else if (command == "stats") {
        out << BankStats(*bank);
    } else {
        out << "The bank is sound.\n";
    }
    return 0;
}
