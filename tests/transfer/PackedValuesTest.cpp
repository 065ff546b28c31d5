#include "transfer/records/PackedValues.h"
#include "transfer/records/PackedSteps.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Same type, same Null-ness, same value: what a store binds for it cannot differ.
void expectSame(const QVariant &back, const QVariant &value, int row)
{
    EXPECT_EQ(back.isValid(), value.isValid()) << "row " << row;
    EXPECT_EQ(back.typeId(), value.typeId()) << "row " << row;
    EXPECT_EQ(back.isNull(), value.isNull()) << "row " << row;
    if (value.typeId() == QMetaType::QString) {
        EXPECT_EQ(back.toString().isNull(), value.toString().isNull()) << "row " << row;
        EXPECT_EQ(back.toString(), value.toString()) << "row " << row;
    }
    EXPECT_EQ(back, value) << "row " << row;
}

TEST(PackedValues, GivesEveryValueBackExactly)
{
    const QString loneSurrogate(QChar(0xd800));
    const QVariantList values{
        QVariant(),
        QVariant::fromValue(QString()),
        QStringLiteral(""),
        QStringLiteral("Govt. Primary School"),
        QStringLiteral("Caf\u00e9 \u00ff"),
        QStringLiteral("\u0935\u093f\u0926\u094d\u092f\u093e\u0932\u092f"),
        loneSurrogate + QStringLiteral("x"),
        QString(300, u'a'),
        QVariant::fromValue<qint64>(0),
        QVariant::fromValue<qint64>(-1),
        QVariant::fromValue<qint64>(40000),
        QVariant::fromValue<qint64>(std::numeric_limits<qint64>::min()),
        QVariant::fromValue<qint64>(std::numeric_limits<qint64>::max()),
        QVariant(QMetaType::fromType<qint64>()), // a Null number
        QVariant(1250.5),
        QVariant(7),
        QDate(2024, 3, 31),
    };
    PackedValues packed;
    for (const QVariant &value : values)
        packed.append(value);
    packed.append(values);
    packed.squeeze();

    PackedValues::Reader reader = packed.reader();
    for (qsizetype i = 0; i < values.size(); ++i)
        expectSame(reader.next(), values.at(i), int(i));
    const QVariantList list = reader.next(reader.nextCount());
    ASSERT_EQ(list.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        expectSame(list.at(i), values.at(i), int(i));
    EXPECT_TRUE(reader.atEnd());
}

TEST(PackedSteps, KeepsEachStepsListsApart)
{
    const QList<StoreValues> teachers{
        {QVariant::fromValue<qint64>(1), QStringLiteral("0101"), QStringLiteral("A. Devi")},
        {QVariant::fromValue<qint64>(2), QStringLiteral("0101"), QVariant::fromValue(QString())},
    };
    PackedSteps steps;
    steps << QList<StoreValues>() << QList<StoreValues>{{QStringLiteral("x"), QVariant()}}
          << teachers << QList<StoreValues>{StoreValues()};
    steps.squeeze();

    ASSERT_EQ(steps.size(), 4);
    EXPECT_TRUE(steps.at(0).isEmpty());
    EXPECT_EQ(steps.at(1), (QList<StoreValues>{{QStringLiteral("x"), QVariant()}}));
    EXPECT_EQ(steps.at(2), teachers);
    EXPECT_TRUE(steps.at(2).at(1).at(2).toString().isNull());
    EXPECT_EQ(steps.at(3), QList<StoreValues>{StoreValues()});
    EXPECT_EQ(steps.listCount(0), 0);
    EXPECT_EQ(steps.listCount(2), 2);
    EXPECT_EQ(steps.listCount(3), 1);
    EXPECT_EQ(steps.listCount(9), 0) << "a step never added has no lists";
    EXPECT_TRUE(steps.at(9).isEmpty());
}

} // namespace
