#pragma once

#include <QString>

// The connection through which a reader of the local store (report card, export) reads it: the
// shared cnLocal while the main window has it open, otherwise a private connection to the
// current store location, opened on first use and closed with this object. GUI thread (or the
// one thread that owns the object).
class StoreConnection
{
public:
    // privatePrefix names the private connection (a number is added so objects never share one).
    explicit StoreConnection(const QString &privatePrefix = QStringLiteral("storeReader"));
    ~StoreConnection();
    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    // The name of an open connection in *name; returns an empty string, or why the store could
    // not be opened.
    QString open(QString *name);

private:
    QString m_privateName;
    bool m_privateOpen = false;
};
