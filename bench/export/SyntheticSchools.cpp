#include "bench/export/SyntheticSchools.h"

#include "store/LocalStore.h"

#include <cstdio>

namespace {

const char *pick(const char *const *list, int count, unsigned seed)
{
    return list[seed % unsigned(count)];
}

template <int N> const char *pick(const char *const (&list)[N], unsigned seed)
{
    return pick(list, N, seed);
}

const char *const managements[] = {"Department of Education", "Private Unaided", "Local Body",
                                   "Tribal Welfare Department", "Private Aided"};
const char *const categories[] = {
    "Primary Only", "Primary with Upper Primary", "Primary with Upper Primary and Secondary",
    "Upper Primary with Secondary and Higher Secondary", "Secondary Only"};
const char *const types[] = {"Co-educational", "Boys", "Girls"};
const char *const buildings[] = {"Government", "Rented", "Private", "No Building"};
const char *const waters[] = {"Hand Pumps", "Tap Water", "Well", "Others", "None"};
const char *const walls[] = {"Pucca", "Pucca But Broken", "Barbed Wire Fencing", "Hedges",
                             "No Boundary Wall"};
const char *const banks[] = {"State Bank of India", "Punjab National Bank", "Canara Bank",
                             "Bank of Baroda"};
const char *const yesNo[] = {"Yes", "No"};
const char *const yesNoDash[] = {"Yes", "No", "-"};
const char *const yesNoNa[] = {"Yes", "No", "NA"};

unsigned mix(int school, int position)
{
    unsigned x = unsigned(school) * 2654435761u ^ unsigned(position) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return x ^ (x >> 15);
}

} // namespace

SyntheticSchools::SyntheticSchools()
{
    const QStringList master = LocalStore::columnNames(QStringLiteral("master"));
    const QStringList enrolment = LocalStore::columnNames(QStringLiteral("enrolment"));
    auto kindOf = [](const QString &name) {
        static const QList<QPair<const char *, Kind>> byName = {
            {"id", Kind::Id},
            {"pe", Kind::Block},
            {"cd", Kind::DevBlock},
            {"village", Kind::Village},
            {"schcode", Kind::Code},
            {"schname", Kind::Name},
            {"mgt", Kind::Management},
            {"cat", Kind::Category},
            {"schtype", Kind::SchoolType},
            {"schstatus", Kind::Status},
            {"rururb", Kind::Area},
            {"lowcls", Kind::LowClass},
            {"highcls", Kind::HighClass},
            {"smc", Kind::YesNoNa},
            {"cce", Kind::YesNo},
            {"status_sch_bld", Kind::Building},
            {"totcomp", Kind::Computers},
            {"funcomp", Kind::Computers},
            {"water", Kind::Water},
            {"bwall", Kind::Wall},
            {"contactdetail", Kind::Contact},
            {"smcacno", Kind::Account},
            {"bankacno", Kind::Account},
            {"ifsccode", Kind::Ifsc},
            {"ifsc", Kind::Ifsc},
            {"smcbank", Kind::Bank},
            {"bankname", Kind::Bank},
            {"mdm", Kind::YesNo},
            {"dft", Kind::YesNo},
            {"kitchen", Kind::YesNoNa},
        };
        for (const auto &[known, kind] : byName) {
            if (name == QLatin1StringView(known))
                return kind;
        }
        if (name.contains(u"grant"))
            return Kind::Grant;
        if (name.startsWith(u"inst_days"))
            return Kind::Days;
        if (name.startsWith(u"smc_mem"))
            return Kind::Members;
        if (name.endsWith(u"_yn") || name == u"hmroom" || name == u"Handrails")
            return Kind::YesNoDash;
        return Kind::SmallCount;
    };
    for (int i = 0; i < masterColumns; ++i)
        m_kinds[i] = kindOf(master.at(i));
    for (int i = 0; i < enrolmentColumns; ++i)
        m_kinds[masterColumns + i] = i < 2 ? kindOf(enrolment.at(i)) : Kind::Pupils;
}

void SyntheticSchools::fill(int school, Row &row) const
{
    // One school in twenty has no rows in the source tables behind positions 25 to 94.
    const bool sparse = school % 20 == 7;
    const int block = school % 40 + 1;
    for (int p = 0; p < joinedColumns; ++p) {
        Value &v = row[p];
        const unsigned r = mix(school, p);
        v.kind = Value::Text;
        v.text[0] = 0;
        auto text = [&v](const char *format, auto... args) {
            std::snprintf(v.text, sizeof v.text, format, args...);
        };
        auto integer = [&v](long long n) {
            v.kind = Value::Integer;
            v.integer = n;
        };
        if (sparse && p >= 25 && p < masterColumns) {
            v.kind = Value::Null;
            continue;
        }
        switch (m_kinds[p]) {
        case Kind::Id:
            integer(school);
            break;
        case Kind::Block:
            text("ED Block %02d", block);
            break;
        case Kind::DevBlock:
            text("CD Block %02d", block);
            break;
        case Kind::Village:
            text("Village %05d", school % 5000);
            break;
        case Kind::Code:
            text("01%02d%07d", block, school);
            break;
        case Kind::Name:
            text("Govt. Primary School Village %05d", school % 5000);
            break;
        case Kind::Management:
            text("%s", pick(managements, r));
            break;
        case Kind::Category:
            text("%s", pick(categories, r));
            break;
        case Kind::SchoolType:
            text("%s", pick(types, r));
            break;
        case Kind::Status:
            text("%s", "Operational");
            break;
        case Kind::Area:
            text("%s", r % 4 ? "Rural" : "Urban");
            break;
        case Kind::LowClass:
            text("%d", r % 10 ? 1 : 6);
            break;
        case Kind::HighClass:
            text("%d", 5 + int(r % 8));
            break;
        case Kind::SmallCount:
            integer(r % 12);
            break;
        case Kind::Grant:
            // Amounts as decimal text; empty text where the source had none.
            if (r % 7 == 0)
                text("%s", "");
            else if (r % 5 == 0)
                text("%u.5", r % 40000);
            else
                text("%u", (r % 50) * 500);
            break;
        case Kind::Days:
            text("%u", 180 + r % 60);
            break;
        case Kind::YesNoNa:
            text("%s", pick(yesNoNa, r));
            break;
        case Kind::Members:
            text("%u", r % 12);
            break;
        case Kind::YesNo:
            text("%s", pick(yesNo, r));
            break;
        case Kind::YesNoDash:
            text("%s", pick(yesNoDash, r));
            break;
        case Kind::Building:
            text("%s", pick(buildings, r));
            break;
        case Kind::Computers:
            text("%u", r % 15);
            break;
        case Kind::Water:
            text("%s", pick(waters, r));
            break;
        case Kind::Wall:
            text("%s", pick(walls, r));
            break;
        case Kind::Contact:
            text("01%02d - %07u - 98%08u", block, r % 10000000, r % 100000000);
            break;
        case Kind::Account:
            text("%011u%03d", r, school % 1000);
            break;
        case Kind::Ifsc:
            text("SBIN%07u", r % 10000000);
            break;
        case Kind::Bank:
            text("%s", pick(banks, r));
            break;
        case Kind::Pupils:
            integer(r % 61);
            break;
        }
    }
}
