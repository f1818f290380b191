// Translations: loading the ten locales, the language fallback, the language codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include "ThemeReader/DictionaryHandler.h"
#include "log_capture.h"
#include "vemo_test/temp_dir.h"

namespace {

QString externalString(const char *id, int n = -1) {
    return QCoreApplication::translate("ExternalStrings", id, nullptr, n);
}

TEST(DictionaryHandler, LoadsTheBuiltLocalesInTableOrder) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    EXPECT_EQ(dictionary.getTranslations(), (QStringList{"en_US", "fi_FI", "es_ES", "pt_BR", "de_DE", "fr_FR", "ja_JP",
                                                         "it_IT", "ru_RU", "pl_PL"}));
    EXPECT_NE(dictionary.getTranslator("ja_JP"), nullptr);
    EXPECT_EQ(dictionary.getTranslator("sv_SE"), nullptr);
}

TEST(DictionaryHandler, InstalledLanguageTranslatesTheCatalogue) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    EXPECT_EQ(externalString("day.long.monday"), "day.long.monday") << "nothing installed yet";
    dictionary.setLanguage("en_US");
    EXPECT_EQ(externalString("day.long.monday"), "Monday");
    EXPECT_EQ(externalString("provider.sports "), "Sports") << "the id with its trailing blank";
    EXPECT_EQ(externalString("channelsearch.found"), "Channels found");
    EXPECT_EQ(externalString("channelsearch.found%n", 1), "1 channel found");
    EXPECT_EQ(externalString("channelsearch.found%n", 3), "3 channels found");
    EXPECT_EQ(QCoreApplication::translate("ProgressInfoAreaLogic", "program.info.starts.minutes%n", nullptr, 5),
              "5 minutes");
    EXPECT_EQ(externalString("no.such.id"), "no.such.id");
    // Three plural forms where the language has them.
    dictionary.setLanguage("ru_RU");
    EXPECT_EQ(externalString("channelsearch.found%n", 5), QString::fromUtf8("Найдено 5 каналов"));
}

TEST(DictionaryHandler, EveryLocaleCarriesEveryCatalogueId) {
    const QString folder = QCoreApplication::applicationDirPath() + "/translations/";
    QTranslator english;
    ASSERT_TRUE(english.load(folder + "zorbi_en"));
    for (const char *file : {"zorbi_fi", "zorbi_es", "zorbi_pt_br", "zorbi_de", "zorbi_fr", "zorbi_jp", "zorbi_it",
                             "zorbi_ru", "zorbi_pl"}) {
        QTranslator other;
        ASSERT_TRUE(other.load(folder + file)) << file;
        for (const char *id : {"day.long.sunday", "toast.got_recommendation_program_message_%1_%2_%3",
                               "recommend_info_recommendby_%n", "provider.sports ", "toast.refresing_mmg"})
            EXPECT_FALSE(other.translate("ExternalStrings", id, nullptr, QByteArray(id).contains("%n") ? 2 : -1).isEmpty())
                << file << " " << id;
    }
}

TEST(DictionaryHandler, UnknownLocaleFallsBackToTheDefaultLanguage) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    // The test environment's locale has no translation of its own unless it is one of the ten.
    const QString expected = dictionary.getTranslator(QLocale::system().name()) ? QLocale::system().name() : "en_US";
    EXPECT_EQ(dictionary.getDefaultLanguage(), expected);
    dictionary.setLanguage("sv_SE");
    EXPECT_EQ(externalString("button.yes"), dictionary.getTranslator(expected)->translate("ExternalStrings", "button.yes"));
    dictionary.setLanguage("sv_SE"); // twice: the same translator is removed and installed again
    EXPECT_EQ(externalString("button.yes"), "Yes");
}

TEST(DictionaryHandler, NothingLoadedInstallsNothing) {
    DictionaryHandler dictionary;
    EXPECT_FALSE(dictionary.loadTranslation("/nonexistent/zorbi_xx", "xx_XX"));
    EXPECT_TRUE(dictionary.getTranslations().isEmpty());
    EXPECT_EQ(dictionary.getDefaultLanguage(), "en_US");
    dictionary.setLanguage("en_US");
    EXPECT_EQ(externalString("button.yes"), "button.yes");
}

// A catalogue is loaded only as the build made it: a damaged copy (Qt would crash on its first
// translation), one without its checksum and one that is no regular file are each refused with
// one log line, and the language stays English.
TEST(DictionaryHandler, OnlyCataloguesMatchingTheirChecksumAreLoaded) {
    namespace fs = std::filesystem;
    const vemo_test::TempDir dir;
    const fs::path built = (QCoreApplication::applicationDirPath() + "/translations/zorbi_it.qm").toStdString();
    const auto copy = [&](const char *name, bool withSum) {
        fs::copy_file(built, dir.path() / (std::string(name) + ".qm"));
        if (withSum)
            fs::copy_file(built.string() + ".sha256", dir.path() / (std::string(name) + ".qm.sha256"));
    };
    copy("intact", true);
    copy("damaged", true);
    copy("unsummed", false);
    {
        std::fstream damaged(dir.path() / "damaged.qm", std::ios::in | std::ios::out | std::ios::binary);
        damaged.seekp(100);
        damaged << std::string(200, '\xff');
    }
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.qm").c_str(), 0600), 0);
    const struct {
        const char *name;
        bool loaded;
    } cases[] = {{"intact", true}, {"damaged", false}, {"unsummed", false}, {"pipe", false}, {"absent", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryHandler dictionary;
        ASSERT_TRUE(
            dictionary.loadTranslation(QCoreApplication::applicationDirPath() + "/translations/zorbi_en", "en_US"));
        LogCapture log;
        EXPECT_EQ(dictionary.loadTranslation(QString::fromStdString((dir.path() / c.name).string()), "it_IT"),
                  c.loaded);
        EXPECT_EQ(log.lines().size(), c.loaded || std::string(c.name) == "absent" ? 0 : 1)
            << log.lines().join('\n').toStdString();
        dictionary.setLanguage("it_IT");
        EXPECT_EQ(externalString("button.yes") == "Yes", !c.loaded);
    }
}

TEST(LanguageCodes, ThreeLettersToTwo) {
    struct {
        const char *in, *out;
    } cases[] = {{"FIN", "fi"}, {"ger", "de"}, {"deu", "de"}, {"fre", "fre"}, {"nld", "nl"}, {"dut", "dut"},
                 {"mol", "mo"}, {"", ""}, {"en", "en"}, {"EN", "en"}, {"zul", "zu"}};
    for (const auto &c : cases)
        EXPECT_EQ(DictionaryHandler::iso6392toiso6391(c.in), c.out) << c.in;
}

TEST(LanguageCodes, LongNames) {
    EXPECT_EQ(DictionaryHandler::getLongLanguageName("fin"), DictionaryHandler::getLongLanguageName("fi"));
    // Compared with the locale data at run time: names come from Qt's locale tables.
    const QLocale finnish("fi");
    EXPECT_TRUE(DictionaryHandler::getLongLanguageName("fi").startsWith(QLocale::languageToString(finnish.language())));
    const QLocale german("de");
    EXPECT_EQ(DictionaryHandler::getLongLanguageName("ger"),
              QLocale::languageToString(german.language()) + " (" + QLocale::territoryToString(german.territory()) + ")")
        << "German is spoken in several countries";
    EXPECT_EQ(DictionaryHandler::getLongLanguageName("qqq"), "qqq");
}

} // namespace
