// The user interface's translations: one translation file per supported locale, loaded from
// the "translations" folder beside the program, and the one installed into the application.
// Also the language-code helpers used where languages are offered.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include "vemo/vemo_export.h"

class QTranslator;

class VEMO_EXPORT DictionaryHandler : public QObject {
    Q_OBJECT
public:
    DictionaryHandler();
    ~DictionaryHandler() override;

    // Loads the ten locales in their fixed order; the ones whose file is missing, or does not
    // match the checksum the build wrote beside it, are left out, but for English when the
    // program carries ":/translations/zorbi_en.qm".
    void loadTranslations();
    bool loadTranslation(QString file, QString language);
    QTranslator *getTranslator(QString language);
    QStringList getTranslations();
    // The system locale's name when it was loaded, else "en_US".
    QString getDefaultLanguage();
    // Installs the locale's translator, else the default language's, else none.
    void setLanguage(QString language);

    // The ISO 639-1 code of an ISO 639-2 code; any other text lower-cased.
    static QString iso6392toiso6391(QString code);
    // The English name of the code's language, with the country when the language is spoken
    // in more than one; the code itself when it names no language.
    static QString getLongLanguageName(QString code);

private:
    QHash<QString, QTranslator *> _translators;
    // The bytes each translator reads, by language (empty for one from the resources).
    QHash<QString, QByteArray> _catalogues;
    QStringList _translations;
    QTranslator *_currentTranslator = nullptr;
    QString _defaultLanguage;
};
