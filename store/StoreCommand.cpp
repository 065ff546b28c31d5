#include "store/StoreCommand.h"

#include "store/LocalStore.h"
#include "store/StoreOption.h"
#include "store/StoreSetUp.h"
#include "util/CommandConsole.h"

#include <QCommandLineParser>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("init: creates the tables master, enrolment and teachers in an empty "
                       "store, with the column types of its engine (PostgreSQL or SQLite). The "
                       "store is the ODBC data source TAVOVL when one is defined, otherwise the "
                       "SQLite file. Tables that are there with the program's columns are left "
                       "as they are; tables with other columns are named and nothing is "
                       "changed. The program itself never creates or alters the tables of a "
                       "data source."));
    parser.addHelpOption();
    parser.addOption(StoreOption::option());
    parser.addPositionalArgument(QStringLiteral("init"), QStringLiteral("Set up the store."),
                                 QStringLiteral("init"));
}

int init(const CommandConsole &command)
{
    const StoreLocation &location = StoreLocation::current();
    const Result<QString> outcome = [&]() -> Result<QString> {
        Result<ScopedConnection> connection =
            LocalStore::openScoped(u"storeSetUp", location, LocalStore::Access::SetUp);
        if (!connection)
            return Failure{connection.error()};
        QSqlDatabase db = connection->database();
        return StoreSetUp::init(db);
    }();
    if (!outcome)
        return command.fail(location.describe() + QStringLiteral(": ") + outcome.error());
    QTextStream(stdout) << location.describe() << ": " << *outcome << "\n";
    return 0;
}

} // namespace

int runStoreCommand(const QStringList &arguments)
{
    CommandConsole command(QStringLiteral("store"), QStringLiteral("store [options] init"));
    QCommandLineParser &parser = command.parser();
    describe(parser);
    if (const std::optional<int> ended =
            command.read(arguments, CommandConsole::Arguments::Accepted))
        return *ended;
    const QStringList positional = parser.positionalArguments();
    if (positional != QStringList{QStringLiteral("init")})
        return command.refuse(positional.isEmpty()
                                  ? QStringLiteral("say what to do: tavovl store init")
                                  : QStringLiteral("unknown subcommand %1 (the one there is: init)")
                                        .arg(positional.join(u' ')));
    if (const Result<> store = StoreOption::apply(parser); !store)
        return command.fail(store.error());
    return init(command);
}
