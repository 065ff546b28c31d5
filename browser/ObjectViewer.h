#pragma once

#include "browser/ObjectRowsModel.h"
#include "database/ScopedConnection.h"
#include "util/Result.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

// Runs the browser's queries for a clicked object: the rows and exact row count of a table or
// view, the source lines of a procedure. The rows come as a model that reads them lazily, so
// each model keeps a cursor open on a connection of its own while it is on show: the viewer
// opens up to two further connections to the source from the source connection's string and
// alternates between them, so that a failing query never runs beside the cursor on show (on
// some drivers a failure ends every open cursor of its connection). Owned by the browser
// window; GUI thread only.
class ObjectViewer
{
public:
    // What a click shows; a failure's message is the database's text.
    struct Shown
    {
        std::unique_ptr<ObjectRowsModel> rows;
        qint64 total = -1; // tables and views only
    };

    explicit ObjectViewer(const QString &sourceConnection);
    ~ObjectViewer();
    ObjectViewer(const ObjectViewer &) = delete;
    ObjectViewer &operator=(const ObjectViewer &) = delete;

    // The model of the last successful call is taken to be on show until the next one succeeds.
    Result<Shown> showTable(const QString &name);
    Result<Shown> showProcedure(const QString &owner, const QString &name);

    // Closes the viewer's own connections; every model handed out must be gone by then.
    void release();

    // The name as a quoted identifier: in double quotes, each double quote inside doubled.
    static QString quotedIdentifier(const QString &name);

private:
    Result<Shown> openRows(const QString &connection, const QString &sql,
                           const QVariantList &values);
    QString freeConnection();
    QString rowsConnectionString() const;

    QString m_source;
    QString m_sourceConnectionString; // holds the password: memory only, never logged
    QString m_streamingOption;
    std::optional<ScopedConnection> m_connections[2];
    QString m_busy;
    bool m_ownConnectionsFailed = false;
};
