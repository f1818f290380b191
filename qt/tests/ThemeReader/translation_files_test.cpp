// The translation files: each locale translates every message of the English file, keeps its
// placeholders, markup and outer blanks, has its language's plural forms, and the program loads
// it under its locale.
#include <functional>
#include <map>
#include <set>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"

namespace {

struct CatalogueMessage {
    QStringList forms; // one text, or the plural forms
    bool numerus = false;
    bool unfinished = false;
};

struct TsFile {
    QString language;
    std::map<std::pair<QString, QString>, CatalogueMessage> messages; // by context and source
    QString error;
};

TsFile readTs(const QString &path) {
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = file.errorString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message")
            ts.messages[{context, source}] = std::exchange(message, {});
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"TS") {
            ts.language = xml.attributes().value("language").toString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message.numerus = xml.attributes().value("numerus") == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.unfinished = !xml.attributes().value("type").isEmpty();
            if (!message.numerus)
                message.forms.append(xml.readElementText());
        } else if (xml.name() == u"numerusform") {
            message.forms.append(xml.readElementText());
        }
    }
    if (xml.hasError())
        ts.error = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return ts;
}

QString sourceFile(const QString &name) { return QStringLiteral(VEMO_TS_DIR "/") + name + QStringLiteral(".ts"); }

int oneSingular(int n) { return n == 1 ? 0 : 1; }
int zeroAndOneSingular(int n) { return n <= 1 ? 0 : 1; }
int noPlural(int) { return 0; }
int slavicFew(int n) { return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14); }
int polish(int n) { return n == 1 ? 0 : slavicFew(n) ? 1 : 2; }
int russian(int n) { return n % 10 == 1 && n % 100 != 11 ? 0 : slavicFew(n) ? 1 : 2; }

// Each locale with its file, the plural form its language uses for a count, and the English
// texts that are the same word in that language (the program's name in all of them).
// clang-format off
const struct Locale {
    const char *locale, *file;
    int forms;
    int (*pluralForm)(int);
    std::set<QString> sameWords;
} kLocales[] = {
    {"de_DE", "zorbi_de", 2, oneSingular, {"VemoMTV", "April", "August", "September", "November", "Clips", "Comedy", "Comics", "Downloads", "Extras", "OK", "Shows", "h", "min"}},
    {"es_ES", "zorbi_es", 2, oneSingular, {"VemoMTV", "Clips", "Extras", "Manual", "No", "Personal", "h", "min"}},
    {"fi_FI", "zorbi_fi", 2, oneSingular, {"VemoMTV", "OK", "h", "min"}},
    {"fr_FR", "zorbi_fr", 2, zeroAndOneSingular, {"VemoMTV", "%n minute", "Catalogue", "Clips", "Licence", "Menu", "OK", "Pause", "Services", "Volume", "h", "min"}},
    {"it_IT", "zorbi_it", 2, oneSingular, {"VemoMTV", "Menu", "No", "OK", "Social media", "Volume", "h", "min"}},
    {"ja_JP", "zorbi_jp", 1, noPlural, {"OK", "VemoMTV"}},
    {"pl_PL", "zorbi_pl", 3, polish, {"VemoMTV", "Menu", "OK", "h", "min"}},
    {"pt_BR", "zorbi_pt_br", 2, zeroAndOneSingular, {"VemoMTV", "Downloads", "Extras", "Manual", "Menu", "OK", "Playlists", "Volume", "h", "min"}},
    {"ru_RU", "zorbi_ru", 3, russian, {"VemoMTV"}},
};
// clang-format on

// What a translation must carry over unchanged: arguments, markup, accelerators (by count).
std::string placeholders(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%L?n|%L?\d+|<[^>]*>|&(?=\w))"));
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found.join(QLatin1Char(' ')).toStdString();
}

// The blanks and line breaks around the text, and how many line breaks it has.
std::string outerBlanks(const QString &text) {
    const QString core = text.trimmed();
    const qsizetype lead = core.isEmpty() ? text.size() : text.indexOf(core);
    return (text.left(lead) + QLatin1Char('|') + text.mid(lead + core.size()) + QLatin1Char('|') +
            QString::number(text.count(QLatin1Char('\n'))))
        .toStdString();
}

class TranslationFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
        ASSERT_FALSE(english.messages.empty());
    }
    const TsFile english = readTs(sourceFile(QStringLiteral("zorbi_en")));
};

TEST_F(TranslationFiles, EveryLocaleTranslatesEveryEnglishMessage) {
    for (const Locale &locale : kLocales) {
        SCOPED_TRACE(locale.file);
        const TsFile ts = readTs(sourceFile(QLatin1String(locale.file)));
        ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
        // lrelease takes the plural rules from this attribute.
        EXPECT_EQ(ts.language.toStdString(), locale.locale);
        for (const auto &[key, source] : english.messages) {
            const std::string id = (key.first + QStringLiteral("::") + key.second).toStdString();
            const auto found = ts.messages.find(key);
            if (found == ts.messages.end()) {
                ADD_FAILURE() << id << " is missing";
                continue;
            }
            const CatalogueMessage &message = found->second;
            EXPECT_FALSE(message.unfinished) << id;
            EXPECT_EQ(message.numerus, source.numerus) << id;
            EXPECT_EQ(message.forms.size(), source.numerus ? locale.forms : 1) << id;
            bool copy = !message.forms.isEmpty();
            for (const QString &text : message.forms) {
                EXPECT_FALSE(text.trimmed().isEmpty()) << id;
                EXPECT_EQ(placeholders(text), placeholders(source.forms.value(0))) << id << ": " << text.toStdString();
                EXPECT_EQ(outerBlanks(text), outerBlanks(source.forms.value(0)))
                    << id << ": '" << text.toStdString() << "'";
                copy = copy && source.forms.contains(text);
            }
            if (copy) {
                EXPECT_TRUE(locale.sameWords.count(message.forms.value(0)))
                    << id << " keeps the English text '" << message.forms.value(0).toStdString() << "'";
            }
        }
        for (const auto &[key, message] : ts.messages)
            EXPECT_TRUE(english.messages.count(key)) << key.second.toStdString() << " is not in the English file";
    }
}

// The compiled file picks the plural form the language needs for a count.
TEST_F(TranslationFiles, CountsPickTheLanguagesPluralForm) {
    const std::pair<QString, QString> key{QStringLiteral("ExternalStrings"), QStringLiteral("channelsearch.found%n")};
    ASSERT_TRUE(english.messages.count(key));
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    for (const Locale &locale : kLocales) {
        SCOPED_TRACE(locale.file);
        const TsFile ts = readTs(sourceFile(QLatin1String(locale.file)));
        const auto found = ts.messages.find(key);
        ASSERT_NE(found, ts.messages.end());
        ASSERT_EQ(found->second.forms.size(), locale.forms);
        dictionary.setLanguage(QLatin1String(locale.locale));
        for (int n : {0, 1, 2, 4, 5, 11, 12, 21, 22, 25, 101, 112}) {
            const QString expected = found->second.forms[locale.pluralForm(n)];
            EXPECT_EQ(QCoreApplication::translate("ExternalStrings", "channelsearch.found%n", nullptr, n).toStdString(),
                      QString(expected).replace(QStringLiteral("%n"), QString::number(n)).toStdString())
                << "n = " << n;
        }
    }
}

// Through the program's own loading: each locale's name brings its own file's texts.
TEST_F(TranslationFiles, EachLocaleLoadsItsOwnFile) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    for (const Locale &locale : kLocales) {
        SCOPED_TRACE(locale.file);
        const TsFile ts = readTs(sourceFile(QLatin1String(locale.file)));
        dictionary.setLanguage(QLatin1String(locale.locale));
        for (const auto &[context, id] : {std::pair{"ExternalStrings", "button.yes"},
                                          std::pair{"ProgressInfoAreaLogic", "program.info.startsin"}}) {
            const auto found = ts.messages.find({QLatin1String(context), QLatin1String(id)});
            ASSERT_NE(found, ts.messages.end()) << id;
            EXPECT_EQ(QCoreApplication::translate(context, id).toStdString(),
                      found->second.forms.value(0).toStdString())
                << id;
        }
    }
}

} // namespace
