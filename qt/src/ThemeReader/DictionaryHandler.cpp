#include "ThemeReader/DictionaryHandler.h"

#define VEMO_LOG_SOURCE "src/ThemeReader/DictionaryHandler"

#include <optional>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTranslator>

#include "Utils/ErrorLog.h"
#include "Utils/ThemeFiles.h"

namespace {

const struct {
    const char *locale;
    const char *file;
} kLocales[] = {
    {"en_US", "/translations/zorbi_en"}, {"fi_FI", "/translations/zorbi_fi"},
    {"es_ES", "/translations/zorbi_es"}, {"pt_BR", "/translations/zorbi_pt_br"},
    {"de_DE", "/translations/zorbi_de"}, {"fr_FR", "/translations/zorbi_fr"},
    {"ja_JP", "/translations/zorbi_jp"}, {"it_IT", "/translations/zorbi_it"},
    {"ru_RU", "/translations/zorbi_ru"}, {"pl_PL", "/translations/zorbi_pl"},
};

// ISO 639-2 (terminology codes, plus "ger") to ISO 639-1.
const QHash<QString, QString> &iso639Table() {
    static const QHash<QString, QString> table = [] {
        static const char *const pairs[][2] = {
            {"aar", "aa"}, {"abk", "ab"}, {"afr", "af"}, {"amh", "am"}, {"ara", "ar"}, {"asm", "as"}, {"ave", "ae"},
            {"aym", "ay"}, {"aze", "az"}, {"bak", "ba"}, {"bel", "be"}, {"ben", "bn"}, {"bih", "bh"}, {"bis", "bi"},
            {"bod", "bo"}, {"bos", "bs"}, {"bre", "br"}, {"bul", "bg"}, {"cat", "ca"}, {"ces", "cs"}, {"cha", "ch"},
            {"che", "ce"}, {"chu", "cu"}, {"chv", "cv"}, {"cor", "kw"}, {"cos", "co"}, {"cym", "cy"}, {"dan", "da"},
            {"deu", "de"}, {"dzo", "dz"}, {"ell", "el"}, {"eng", "en"}, {"epo", "eo"}, {"est", "et"}, {"eus", "eu"},
            {"fao", "fo"}, {"fas", "fa"}, {"fij", "fj"}, {"fin", "fi"}, {"fra", "fr"}, {"fry", "fy"}, {"ger", "de"},
            {"gla", "gd"}, {"gle", "ga"}, {"glg", "gl"}, {"glv", "gv"}, {"grn", "gn"}, {"guj", "gu"}, {"hau", "ha"},
            {"heb", "he"}, {"her", "hz"}, {"hin", "hi"}, {"hmo", "ho"}, {"hrv", "hr"}, {"hun", "hu"}, {"hye", "hy"},
            {"ido", "io"}, {"iku", "iu"}, {"ile", "ie"}, {"ina", "ia"}, {"ind", "id"}, {"ipk", "ik"}, {"isl", "is"},
            {"ita", "it"}, {"jav", "jv"}, {"jpn", "ja"}, {"kal", "kl"}, {"kan", "kn"}, {"kas", "ks"}, {"kat", "ka"},
            {"kaz", "kk"}, {"khm", "km"}, {"kik", "ki"}, {"kin", "rw"}, {"kir", "ky"}, {"kom", "kv"}, {"kor", "ko"},
            {"kua", "kj"}, {"kur", "ku"}, {"lao", "lo"}, {"lat", "la"}, {"lav", "lv"}, {"lim", "li"}, {"lin", "ln"},
            {"lit", "lt"}, {"ltz", "lb"}, {"mah", "mh"}, {"mal", "ml"}, {"mar", "mr"}, {"mkd", "mk"}, {"mlg", "mg"},
            {"mlt", "mt"}, {"mol", "mo"}, {"mon", "mn"}, {"mri", "mi"}, {"msa", "ms"}, {"mya", "my"}, {"nau", "na"},
            {"nav", "nv"}, {"nbl", "nr"}, {"nde", "nd"}, {"ndo", "ng"}, {"nep", "ne"}, {"nld", "nl"}, {"nno", "nn"},
            {"nob", "nb"}, {"nor", "no"}, {"nya", "ny"}, {"oci", "oc"}, {"ori", "or"}, {"orm", "om"}, {"oss", "os"},
            {"pan", "pa"}, {"pli", "pi"}, {"pol", "pl"}, {"por", "pt"}, {"pus", "ps"}, {"que", "qu"}, {"roh", "rm"},
            {"ron", "ro"}, {"run", "rn"}, {"rus", "ru"}, {"sag", "sg"}, {"san", "sa"}, {"sin", "si"}, {"slk", "sk"},
            {"slv", "sl"}, {"sme", "se"}, {"smo", "sm"}, {"sna", "sn"}, {"snd", "sd"}, {"som", "so"}, {"sot", "st"},
            {"spa", "es"}, {"sqi", "sq"}, {"srd", "sc"}, {"srp", "sr"}, {"ssw", "ss"}, {"sun", "su"}, {"swa", "sw"},
            {"swe", "sv"}, {"tah", "ty"}, {"tam", "ta"}, {"tat", "tt"}, {"tel", "te"}, {"tgk", "tg"}, {"tgl", "tl"},
            {"tha", "th"}, {"tir", "ti"}, {"ton", "to"}, {"tsn", "tn"}, {"tso", "ts"}, {"tuk", "tk"}, {"tur", "tr"},
            {"twi", "tw"}, {"uig", "ug"}, {"ukr", "uk"}, {"urd", "ur"}, {"uzb", "uz"}, {"vie", "vi"}, {"vol", "vo"},
            {"wln", "wa"}, {"wol", "wo"}, {"xho", "xh"}, {"yid", "yi"}, {"yor", "yo"}, {"zha", "za"}, {"zho", "zh"},
            {"zul", "zu"},
        };
        QHash<QString, QString> map;
        for (const auto &pair : pairs)
            map.insert(QLatin1String(pair[0]), QLatin1String(pair[1]));
        return map;
    }();
    return table;
}

// The bytes of a catalogue on disk when they match the checksum the build wrote beside it
// ("<file>.sha256"). Qt reads a catalogue without checking it, and a damaged one crashes the
// first translation: such a file is refused with one log line, as is one that is no regular file
// or is larger than any catalogue. A missing file is no fault.
std::optional<QByteArray> checkedCatalogue(const QString &file) {
    const QString path = file.endsWith(QLatin1String(".qm")) ? file : file + QLatin1String(".qm");
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    if (!info.isFile()) {
        VEMO_ERR("loadTranslation() - %s is no regular file; not loaded", qUtf8Printable(path));
        return std::nullopt;
    }
    // The checksum first: a catalogue without one is not read at all.
    const std::optional<QByteArray> sum =
        theme_files::readRegularFile(path + QLatin1String(".sha256"), theme_files::maxTextBytes);
    if (!sum) {
        VEMO_ERR("loadTranslation() - %s has no checksum; not loaded", qUtf8Printable(path));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = theme_files::readRegularFile(path, theme_files::maxCatalogueBytes);
    if (!bytes) {
        // One larger than any catalogue was named by the reader.
        if (info.size() <= theme_files::maxCatalogueBytes)
            VEMO_ERR("loadTranslation() - %s cannot be read; not loaded", qUtf8Printable(path));
        return std::nullopt;
    }
    if (sum->trimmed().toLower() != QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex()) {
        VEMO_ERR("loadTranslation() - %s does not match its checksum; not loaded", qUtf8Printable(path));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

DictionaryHandler::DictionaryHandler() = default;

DictionaryHandler::~DictionaryHandler() {
    if (_currentTranslator)
        QCoreApplication::removeTranslator(_currentTranslator);
    qDeleteAll(_translators);
}

void DictionaryHandler::loadTranslations() {
    for (const auto &locale : kLocales)
        loadTranslation(QCoreApplication::applicationDirPath() + QLatin1String(locale.file), QLatin1String(locale.locale));
    // A program that carries the English catalogue in its resources speaks English also
    // without the folder beside it.
    if (!_translators.contains(QStringLiteral("en_US")))
        loadTranslation(QStringLiteral(":/translations/zorbi_en"), QStringLiteral("en_US"));
}

bool DictionaryHandler::loadTranslation(QString file, QString language) {
    auto *translator = new QTranslator();
    // The program's own resources are what was built; a file on disk is checked first and
    // loaded from the bytes checked, which the translator reads as long as it lives.
    QByteArray catalogue;
    if (file.startsWith(QLatin1Char(':'))) {
        if (!translator->load(file)) {
            delete translator;
            return false;
        }
    } else {
        const std::optional<QByteArray> checked = checkedCatalogue(file);
        if (!checked || !translator->load(reinterpret_cast<const uchar *>(checked->constData()),
                                          static_cast<int>(checked->size()))) {
            delete translator;
            return false;
        }
        catalogue = *checked;
    }
    // A locale loaded again replaces its earlier translator.
    if (QTranslator *previous = _translators.take(language)) {
        if (previous == _currentTranslator) {
            QCoreApplication::removeTranslator(previous);
            _currentTranslator = nullptr;
        }
        delete previous;
        _translations.removeAll(language);
    }
    _translations.append(language);
    _translators.insert(language, translator);
    _catalogues.insert(language, catalogue);
    return true;
}

QTranslator *DictionaryHandler::getTranslator(QString language) { return _translators.value(language); }

QStringList DictionaryHandler::getTranslations() { return _translations; }

QString DictionaryHandler::getDefaultLanguage() {
    _defaultLanguage = QLocale::system().name();
    if (!_translators.contains(_defaultLanguage))
        _defaultLanguage = QStringLiteral("en_US");
    return _defaultLanguage;
}

void DictionaryHandler::setLanguage(QString language) {
    if (_currentTranslator)
        QCoreApplication::removeTranslator(_currentTranslator);
    QTranslator *fallback = _translators.value(getDefaultLanguage());
    _currentTranslator = _translators.value(language, fallback);
    if (_currentTranslator)
        QCoreApplication::installTranslator(_currentTranslator);
}

QString DictionaryHandler::iso6392toiso6391(QString code) {
    code = code.toLower();
    return iso639Table().value(code, code);
}

QString DictionaryHandler::getLongLanguageName(QString code) {
    if (code.size() == 3)
        code = iso6392toiso6391(code);
    QString result = code;
    const QLocale locale(code);
    if (locale.language() == QLocale::C)
        return result;
    result = QLocale::languageToString(locale.language());
    QSet<QLocale::Territory> territories;
    for (const QLocale &match : QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory))
        territories.insert(match.territory());
    if (territories.size() > 1)
        result += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
    return result;
}
