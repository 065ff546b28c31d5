#include "reportcard/CardCommandLine.h"

#include "store/LocalStore.h"
#include "store/StoreLocation.h"
#include "store/StoreOption.h"
#include "util/CommandArguments.h"
#include "util/CommandMessage.h"

#include <QTextStream>

CardCommandLine::CardCommandLine(const QString &command, const QString &description)
    : m_command(command)
{
    m_parser.addHelpOption();
    m_parser.setApplicationDescription(description);
    m_parser.addOption(StoreOption::option());
}

std::optional<int> CardCommandLine::parse(const QStringList &arguments)
{
    if (const std::optional<int> ended = readCommandArguments(
            m_parser, m_command, arguments, m_command + QStringLiteral(" [options]")))
        return *ended;
    if (!m_parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unexpected argument %1").arg(m_parser.positionalArguments().first()),
            2);
    if (const Result<> store = StoreOption::apply(m_parser); !store)
        return fail(store.error(), 1);
    return std::nullopt;
}

Result<QString> CardCommandLine::openStore()
{
    if (const Result<> exists = StoreOption::requireExistingStore(); !exists)
        return Failure{exists.error()};
    m_store.reset();
    Result<ScopedConnection> opened =
        LocalStore::openScoped(m_command, StoreLocation::current(), LocalStore::Access::ReadOnly);
    if (!opened)
        return Failure{opened.error()};
    m_store.emplace(*std::move(opened));
    return m_store->name();
}

int CardCommandLine::fail(const QString &message, int status) const
{
    printCommandMessage(m_command, message);
    return status;
}
