#include "source/SourceLogon.h"

#include "database/NamedConnection.h"
#include "source/SourceDatabase.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverPlugin>
#include <QSqlError>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const QString odbcDriver = QStringLiteral("QODBC");
// The driver's own bound on its logon comes a little after the caller's, so that the caller
// tells why; it still ends a logon given up that the source never answers.
constexpr std::chrono::seconds driverGrace{5};
constexpr std::chrono::milliseconds step{50};

std::atomic<int> givenUpLogons = 0;

// A driver object of Qt's ODBC plugin that no connection name holds yet, so that a thread of
// its own can open it and hand it over (QSqlDatabase makes drivers only for a name, on the
// thread that asks). The plugin is the one QSqlDatabase loads.
QSqlDriver *newOdbcDriver()
{
    static std::mutex loading;
    const std::lock_guard lock(loading);
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        QPluginLoader loader(folder + QStringLiteral("/sqldrivers/libqsqlodbc.so"));
        if (auto *plugin = qobject_cast<QSqlDriverPlugin *>(loader.instance()))
            return plugin->create(odbcDriver);
    }
    return nullptr;
}

// The driver a logon opened, parked for the moment its thread adds the connection.
thread_local QSqlDriver *handedOver = nullptr;

// Makes the drivers of Qt's ODBC connections, as Qt itself would from its plugin, except that
// the connection a logon hands over gets the driver the logon opened. So that connection has
// Qt's ODBC driver name, and connections cloned from it get drivers of their own as usual.
class OdbcDriverCreator : public QSqlDriverCreatorBase
{
public:
    QSqlDriver *createObject() const override
    {
        if (QSqlDriver *driver = std::exchange(handedOver, nullptr))
            return driver;
        return newOdbcDriver();
    }
};

void registerOdbcDriverCreator()
{
    // Once, on the first logon, before its connection is added anywhere.
    static std::once_flag registered;
    std::call_once(registered,
                   [] { QSqlDatabase::registerSqlDriver(odbcDriver, new OdbcDriverCreator); });
}

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("The source database could not be opened.") : text;
}

// A driver of its own, opened on the calling thread; or why it could not be opened, when the
// driver that failed is closed already.
Result<std::unique_ptr<QSqlDriver>> openDriver(const QString &connectionString,
                                               const QString &options)
{
    std::unique_ptr<QSqlDriver> driver(newOdbcDriver());
    if (!driver)
        return Failure{QStringLiteral("The ODBC database driver of Qt is not installed.")};
    if (!driver->open(connectionString, QString(), QString(), QString(), -1, options))
        return Failure{errorText(driver->lastError())};
    return driver;
}

} // namespace

struct SourceLogon::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> cancelled = false;
    // Under mutex.
    bool ended = false;           // the logon's thread has its answer
    bool givenUp = false;         // nobody takes the answer: the thread cleans up after itself
    QSqlDriver *driver = nullptr; // open and on the caller's thread, once ended, until taken
    Result<> answer;              // whether the logon succeeded, once ended
};

SourceLogon::SourceLogon(const QString &connectionString, std::chrono::seconds timeout)
    : m_shared(std::make_shared<Shared>()), m_connectionString(connectionString),
      m_options(
          timeout.count() > 0
              ? QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg((timeout + driverGrace).count())
              : QString()),
      m_timeout(timeout), m_started(Clock::now())
{
    if (Result<> carried = SourceDatabase::carryable(connectionString); !carried) {
        m_shared->answer = carried;
        m_shared->ended = true; // the source is not asked
        return;
    }
    registerOdbcDriverCreator();
    QThread *caller = QThread::currentThread();
    std::thread([shared = m_shared, connectionString, options = m_options, caller] {
        Result<std::unique_ptr<QSqlDriver>> opened = openDriver(connectionString, options);
        std::unique_lock lock(shared->mutex);
        const bool givenUp = shared->givenUp;
        if (opened && givenUp) {
            lock.unlock();
            opened->reset(); // closes the connection the logon made
            lock.lock();
        } else if (opened) {
            (*opened)->moveToThread(caller);
            shared->driver = opened->release();
        }
        shared->answer = opened.transform([](const std::unique_ptr<QSqlDriver> &) {});
        shared->ended = true;
        if (givenUp)
            --givenUpLogons;
        shared->changed.notify_all();
    }).detach();
}

SourceLogon::SourceLogon(const SourceAddress &source)
    : SourceLogon(source.connectionString, source.logonTimeout)
{
}

SourceLogon::~SourceLogon()
{
    std::unique_lock lock(m_shared->mutex);
    if (!m_shared->ended && !m_shared->givenUp) {
        m_shared->givenUp = true;
        ++givenUpLogons;
    }
    QSqlDriver *left = std::exchange(m_shared->driver, nullptr);
    lock.unlock();
    delete left;
}

bool SourceLogon::wait(std::chrono::milliseconds atMost)
{
    std::unique_lock lock(m_shared->mutex);
    if (m_timeout.count() > 0)
        atMost = qMin(atMost, std::chrono::duration_cast<std::chrono::milliseconds>(
                                  m_started + m_timeout - Clock::now()));
    if (atMost.count() > 0)
        m_shared->changed.wait_for(lock, atMost,
                                   [this] { return m_shared->ended || m_shared->cancelled; });
    return m_shared->ended || m_shared->cancelled || hasTimedOut();
}

void SourceLogon::waitUntilEnded(const std::function<bool()> &cancelled)
{
    while (!wait(step)) {
        if (cancelled && cancelled())
            cancel();
    }
}

void SourceLogon::cancel()
{
    // Under the mutex, so that a wait between its check and its sleep still hears of it.
    const std::lock_guard lock(m_shared->mutex);
    m_shared->cancelled = true;
    m_shared->changed.notify_all();
}

bool SourceLogon::hasTimedOut() const
{
    return m_timeout.count() > 0 && Clock::now() - m_started >= m_timeout;
}

std::chrono::milliseconds SourceLogon::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started);
}

Result<SourceLogon::Taking> SourceLogon::takeAs(const QString &connectionName)
{
    QSqlDriver *driver = nullptr;
    {
        std::unique_lock lock(m_shared->mutex);
        if (m_taken)
            return Failure{QStringLiteral("The source logon was taken already.")};
        m_taken = true;
        // A cancel wins over an answer that came at the same moment.
        const bool cancelled = m_shared->cancelled;
        if (!m_shared->ended || cancelled) {
            if (!m_shared->ended) {
                m_shared->givenUp = true;
                ++givenUpLogons;
            }
            driver = std::exchange(m_shared->driver, nullptr);
            lock.unlock();
            delete driver;
            if (cancelled)
                return Taking::GivenUp;
            return Failure{QStringLiteral("The source database did not answer the logon within "
                                          "%1 seconds.")
                               .arg(m_timeout.count())};
        }
        if (!m_shared->answer)
            return Failure{m_shared->answer.error()};
        driver = std::exchange(m_shared->driver, nullptr);
    }
    NamedConnection::remove(connectionName);
    // The database owns the driver from here on, and closes it when it is removed. It keeps
    // the settings, so that further connections to the source can be made like it.
    handedOver = driver;
    QSqlDatabase db = QSqlDatabase::addDatabase(odbcDriver, connectionName);
    if (handedOver) { // the driver was not taken (no such driver type): no connection
        delete std::exchange(handedOver, nullptr);
        return Failure{QStringLiteral("The ODBC database driver of Qt is not installed.")};
    }
    db.setDatabaseName(m_connectionString);
    db.setConnectOptions(m_options);
    return Taking::Taken;
}

Result<std::optional<ScopedConnection>> SourceLogon::takeScoped(QStringView purpose)
{
    ScopedConnection connection = ScopedConnection::reserve(purpose);
    return takeAs(connection.name()).transform([&connection](Taking taking) {
        std::optional<ScopedConnection> taken;
        if (taking == Taking::Taken)
            taken.emplace(std::move(connection));
        return taken;
    });
}

int SourceLogon::givenUpUnderWay()
{
    return givenUpLogons;
}
