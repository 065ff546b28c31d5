#pragma once

#include "TransferStep.h"

#include <QString>
#include <QVariantList>

// One row of the school query, already turned into what the school's master row gets: the
// school code, the values of the master insert (without the school number) and of the posts
// update. Value type, any thread.
struct SchoolRow
{
    QString schoolCode; // as the source returned it; empty text for a Null
    StoreValues master; // pe, cd, village, schcode, schname, the five texts, lowcls, highcls
    StoreValues posts;  // the twelve sanctioned and working posts

    // The 24 columns of a school-query row, read by position.
    static SchoolRow fromSource(const QVariantList &row);

    // The list of operational schools, exactly as the source system has always asked for it.
    static QString query();
    // Columns of the school query.
    static constexpr int columnCount = 24;

    // The master insert (id first, then the master values) and the posts update (the posts,
    // then the school code).
    static QString masterInsert();
    static QString postsUpdate();

    // A name with every double quote and every apostrophe turned into a blank; a Null name is
    // empty text. Nothing else changes (no trimming).
    static QString cleanName(const QVariant &name);
};
