#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringView>

// A QSqlDatabase connection under a name no other connection of the process has, closed and
// removed when this object goes, so that no name is spelled twice and no connection outlives
// its user. The openers of the store and the source (LocalStore::openScoped,
// SourceDatabase::openScoped, SourceDatabase::openClone) hand it out opened. Move-only; it belongs
// to the thread that opened it, which must also destroy it.
class ScopedConnection
{
public:
    ScopedConnection(ScopedConnection &&other) noexcept;
    ScopedConnection &operator=(ScopedConnection &&other) noexcept;
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;
    ~ScopedConnection();

    const QString &name() const { return m_name; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

    // A new connection of the Qt driver (not opened yet), named after purpose and a number.
    static ScopedConnection add(const QString &driver, QStringView purpose);
    // A new connection with the settings of the connection connectionName (not opened yet),
    // which may belong to another thread; invalid when there is no such connection.
    static ScopedConnection clone(const QString &connectionName, QStringView purpose);
    // A name of its own and no connection yet, for a connection that is added under it.
    static ScopedConnection reserve(QStringView purpose);

private:
    explicit ScopedConnection(QString name) : m_name(std::move(name)) {}
    static QString uniqueName(QStringView purpose);
    void remove();

    QString m_name;
};
