#pragma once

#include "util/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The selection screen's statements on the local store: the block, management and school lists
// (a card's own rows: ReportCardReader). A failure's message is the database's text. The
// connection's thread.
class ReportCardQueries
{
public:
    // One entry of the school list: the text shown and the school it stands for.
    struct School
    {
        QString code; // the school code
        QString text; // code - name (village)
    };

    // The schools to list or print: those of a block, of a management, of both, or (neither
    // given) every school. The values and the stored names compare with leading and trailing
    // blanks removed.
    struct SchoolFilter
    {
        std::optional<QString> block;
        std::optional<QString> management;
    };

    static Result<QStringList> blocks(const QString &connection);
    static Result<QStringList> managements(const QString &connection, const QString &block);
    // The schools of a filter, in the school list's order (ascending school code).
    static Result<QList<School>> schools(const QString &connection, const SchoolFilter &filter);
    // Their school codes only, in the same order: what Print All prints.
    static Result<QStringList> schoolCodes(const QString &connection, const SchoolFilter &filter);
};
