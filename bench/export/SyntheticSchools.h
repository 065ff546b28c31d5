#pragma once

#include <QString>

#include <array>

// Deterministic, realistic-looking school rows for the benchmark: what a transfer leaves in
// master and enrolment, including the NULLs and empty texts of schools the source knows
// little about. Plain C values so that the floor measurement pays almost nothing for them.
// Immutable after construction; any thread.
class SyntheticSchools
{
public:
    struct Value
    {
        enum Kind { Null, Integer, Text };
        Kind kind = Null;
        long long integer = 0;
        char text[64] = {};
    };

    static constexpr int masterColumns = 95;
    static constexpr int enrolmentColumns = 62;
    static constexpr int joinedColumns = masterColumns + enrolmentColumns;
    using Row = std::array<Value, joinedColumns>;

    SyntheticSchools();

    // The joined row of school number school (1-based): master's 95 values, then enrolment's 62.
    void fill(int school, Row &row) const;

private:
    enum class Kind {
        Id,
        Block,
        DevBlock,
        Village,
        Code,
        Name,
        Management,
        Category,
        SchoolType,
        Status,
        Area,
        LowClass,
        HighClass,
        SmallCount,
        Grant,
        Days,
        YesNoNa,
        Members,
        YesNo,
        YesNoDash,
        Building,
        Computers,
        Water,
        Wall,
        Contact,
        Account,
        Ifsc,
        Bank,
        Pupils
    };
    std::array<Kind, joinedColumns> m_kinds{};
};
