/*
 * Runs the built program on names in Gurmukhi and Devanagari and checks the PDF's text, its
 * embedded fonts and the program's error output. Two schools share the store: one with such names,
 * and one without them that shows which fonts a plain card carries.
 */
#include "tests/reportcard/CardFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CardFixture;

namespace {

// Runs the program as a process of its own, which gives the test its exit code and its error
// output.
ProgramRun tavovl(const QStringList &arguments)
{
    return runProgram(QStringLiteral(TAVOVL_BINARY), arguments);
}

QStringList notoFonts(const QStringList &fonts)
{
    return fonts.filter(QStringLiteral("Noto"));
}

} // namespace

// Names in the scripts of the country's languages are shaped with fonts that write them, in
// bold where the card's design is bold; a card without such names embeds none of those fonts.
TEST(ReportCardScripts, GurmukhiAndDevanagariNamesAreOnTheCardWithTheirFontsAndNoFontWarning)
{
    if (!PdfText::available())
        GTEST_SKIP() << "poppler-utils is not installed";
    TempStore store;
    QVariantMap indic = school("03010100101");
    indic["schname"] = QStringLiteral("ਸਰਕਾਰੀ ਸਕੂਲ ਮੋਗਾ");
    indic["village"] = QStringLiteral("मोगा गाँव");
    QStringList rows{insert("master", indic), insert("master", school("03010100102"))};
    // The last name mixes Latin, Gurmukhi and Devanagari with punctuation, so the font has to
    // change within one cell.
    const QStringList names{QStringLiteral("ਮਨਜੀਤ ਕੌਰ"), QStringLiteral("राम कुमार"),
                            QStringLiteral("Ann ਮਨਜੀਤ, राम (B.Ed.)")};
    for (int i = 0; i < names.size(); ++i)
        rows << insert("teachers",
                       {{"id", i + 1}, {"schcode", "03010100101"}, {"tchname", names[i]}});
    ASSERT_OK(store.exec(rows));
    QTemporaryDir dir;

    const QString card = dir.filePath("indic.pdf");
    const ProgramRun run = tavovl(
        {"report-card", "--school", "03010100101", "--output", card, "--store", store.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A font warning does not change the exit code, so the error output needs its own check.
    EXPECT_FALSE(run.err.contains("OpenType")) << run.err.toStdString();
    const QString schoolPage = PdfText::page(card, 1);
    for (const char *text : {"ਸਰਕਾਰੀ ਸਕੂਲ ਮੋਗਾ", "मोगा गाँव"})
        EXPECT_TRUE(schoolPage.contains(QString::fromUtf8(text))) << text;
    const QString teachers = PdfText::page(card, 2);
    for (const char *text : {"ਮਨਜੀਤ ਕੌਰ", "राम कुमार", "Ann ਮਨਜੀਤ, राम (B.Ed.)"})
        EXPECT_TRUE(teachers.contains(QString::fromUtf8(text))) << text;
    QStringList embedded = notoFonts(PdfText::fonts(card));
    // Sorted because the order of the fonts in the PDF does not matter here.
    embedded.sort();
    // An exact list: each script needs both its weights, and a further Noto font would fail as
    // well.
    EXPECT_EQ(embedded, QStringList({"NotoSansDevanagari-Bold", "NotoSansDevanagari-Regular",
                                     "NotoSansGurmukhi-Bold", "NotoSansGurmukhi-Regular"}));

    const QString latin = dir.filePath("latin.pdf");
    ASSERT_EQ(tavovl({"report-card", "--school", "03010100102", "--output", latin, "--store",
                      store.path()})
                  .exitCode,
              0);
    EXPECT_EQ(notoFonts(PdfText::fonts(latin)), QStringList());
}
