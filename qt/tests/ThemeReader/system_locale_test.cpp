// The default language follows the system locale when its translation is loaded. The system
// locale is read once, when the application starts, so this binary starts in Finnish.
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"

namespace {

TEST(SystemLocale, FinnishSystemGetsFinnish) {
    ASSERT_EQ(QLocale::system().name(), "fi_FI");
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    EXPECT_EQ(dictionary.getDefaultLanguage(), "fi_FI");
    dictionary.setLanguage("sv_SE");
    EXPECT_EQ(QCoreApplication::translate("ExternalStrings", "button.no"),
              dictionary.getTranslator("fi_FI")->translate("ExternalStrings", "button.no"));
}

TEST(SystemLocale, WithoutItsTranslationEnglish) {
    DictionaryHandler dictionary;
    ASSERT_TRUE(dictionary.loadTranslation(QCoreApplication::applicationDirPath() + "/translations/zorbi_de", "de_DE"));
    EXPECT_EQ(dictionary.getDefaultLanguage(), "en_US") << "also when English itself was not loaded";
    dictionary.setLanguage("fi_FI");
    EXPECT_EQ(QCoreApplication::translate("ExternalStrings", "button.no"), "button.no") << "no translator to fall back to";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("LC_ALL", "fi_FI.UTF-8");
    qputenv("LANG", "fi_FI.UTF-8");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
