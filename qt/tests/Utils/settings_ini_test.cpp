// The settings file's text form, checked against Qt's own INI reader and writer: what Qt wrote
// reads here as Qt reads it, and what is written here reads in Qt as it was given.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>

#include "Utils/SettingsIni.h"
#include "vemo_test/temp_dir.h"

namespace {

using Values = std::map<std::string, std::string>; // key to the value as QDebug shows it, type and all

std::string shown(const QVariant &value) {
    QString text;
    QDebug(&text) << value;
    return text.toStdString();
}

bool isVerbatim(const QVariant &value) { return value.metaType() == QMetaType::fromType<settings_ini::Verbatim>(); }

// What the entries read here amount to, a later key taking the place of an earlier one; a value
// kept verbatim shows as such.
Values valuesOf(const QList<settings_ini::Entry> &entries) {
    Values values;
    for (const settings_ini::Entry &entry : entries)
        values[entry.key.toStdString()] = isVerbatim(entry.value) ? "verbatim" : shown(entry.value);
    return values;
}

class SettingsIniTest : public vemo_test::TempDirTest {
protected:
    // What Qt reads from `text`; nothing when it finds the text damaged.
    std::optional<Values> qtReads(const QByteArray &text) {
        const QString file = freshFile();
        vemo_test::write_file(file.toStdString(), text.toStdString());
        QSettings qt(file, QSettings::IniFormat);
        Values values;
        for (const QString &key : qt.allKeys()) {
            // Qt lists a key with an empty part, but finds it under no name.
            if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/') || key.contains(QLatin1String("//")))
                continue;
            values[key.toStdString()] = shown(qt.value(key));
        }
        if (qt.status() == QSettings::FormatError)
            return std::nullopt;
        return values;
    }
    QByteArray qtWrites(const QString &key, const QVariant &value) {
        const QString file = freshFile();
        {
            QSettings qt(file, QSettings::IniFormat);
            qt.setValue(key, value);
        }
        return QByteArray::fromStdString(vemo_test::read_file(file.toStdString()));
    }
    // Qt keeps what it read of a file for the next store on the same name: each look is at a new one.
    QString freshFile() { return QString::fromStdString(dir.file("settings" + std::to_string(files_++) + ".ini")); }

    // What Qt reads from `text` is what is read here, and what is written here of that reads in
    // Qt as `text` did; a value kept verbatim is checked by the second alone.
    void expectReadAsQtReads(const QByteArray &text) {
        const std::optional<Values> qt = qtReads(text);
        const std::optional<QList<settings_ini::Entry>> read = settings_ini::read(text);
        ASSERT_EQ(read.has_value(), qt.has_value()) << "damaged to one reader only: " << text.toStdString();
        if (!qt)
            return;
        Values here = valuesOf(*read);
        for (auto &[key, value] : here) {
            if (value == "verbatim" && qt->count(key))
                value = qt->at(key);
        }
        EXPECT_EQ(here, *qt) << text.toStdString();
        EXPECT_EQ(qtReads(settings_ini::write(*read)), qt) << settings_ini::write(*read).toStdString();
    }

private:
    int files_ = 0;
};

// Each value as Qt writes it, and as the program hands it over. Numbers and truth values read
// back as text in Qt, and so here.
TEST_F(SettingsIniTest, ValuesQtWroteReadAsQtReadsThemAndWrittenHereReadInQtTheSame) {
    const QDateTime instant(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC);
    const struct {
        const char *name;
        QString key;
        QVariant value;
        bool stored; // of a type the program stores, so written here too
    } cases[] = {
        {"text", QStringLiteral("receiver/name"), QStringLiteral("Living room"), true},
        {"number", QStringLiteral("main-window/windowed-mode/x"), -40, true},
        {"truth", QStringLiteral("application/general/eula-accepted"), true, true},
        {"key without a group", QStringLiteral("VAVIDARO_IP"), QStringLiteral("10.0.0.2"), true},
        {"empty text", QStringLiteral("e"), QString(), true},
        {"blanks at the ends", QStringLiteral("b"), QStringLiteral("  padded\t "), true},
        {"separators", QStringLiteral("s"), QStringLiteral("a,b;c=d"), true},
        {"quotes and backslashes", QStringLiteral("q"), QStringLiteral(R"(say "hi" \ C:\dir\)"), true},
        {"line ends and tabs", QStringLiteral("l"), QStringLiteral("one\ntwo\r\tthree\a\b\f\v"), true},
        {"control characters before digits", QStringLiteral("c"), QString::fromUtf16(u"\u00011\u001ffa\u007f9"), true},
        {"nul before a digit", QStringLiteral("n"), QString(QChar(0)) + QStringLiteral("7a"), true},
        {"non-ASCII", QStringLiteral("u"), QString::fromUtf8("Küche, 中文 😀"), true},
        {"an @ in front", QStringLiteral("at"), QStringLiteral("@home"), true},
        {"two @ in front", QStringLiteral("at2"), QStringLiteral("@@x"), true},
        {"text like a value of no type", QStringLiteral("inv"), QStringLiteral("@Invalid()"), true},
        {"text like a byte array", QStringLiteral("ba"), QStringLiteral("@ByteArray(x)"), true},
        {"no value", QStringLiteral("none"), QVariant(), true},
        {"list", QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral(" d ")},
         true},
        {"list of separators and @", QStringLiteral("list2"),
         QStringList{QStringLiteral("x,y"), QStringLiteral("@z"), QString()}, true},
        {"empty list", QStringLiteral("list0"), QStringList{}, true},
        {"list of one", QStringLiteral("list1"), QStringList{QStringLiteral("only")}, true},
        {"list of one value", QStringLiteral("list1v"), QVariantList{QStringLiteral("only, \u00ff\u4e2d")}, true},
        {"list of one number", QStringLiteral("list1n"), QVariantList{-7}, true},
        {"list of one truth value", QStringLiteral("list1t"), QVariantList{true}, true},
        {"escaped key", QString::fromUtf8("group with space/Käse %/中/x"), QStringLiteral("v"), true},
        {"group named general", QStringLiteral("general/k"), QStringLiteral("v"), true},
        {"group named General", QStringLiteral("General/k"), QStringLiteral("v"), true},
        {"byte array", QStringLiteral("bytes"), QByteArray("\0\1)z\xff", 5), false},
        {"rectangle", QStringLiteral("rect"), QRect(1, 2, 3, 4), false},
        {"size", QStringLiteral("size"), QSize(5, 6), false},
        {"point", QStringLiteral("point"), QPoint(-1, 7), false},
        {"date", QStringLiteral("date"), QDate(2024, 2, 29), false},
        {"date and time", QStringLiteral("when"), instant, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray qtText = qtWrites(c.key, c.value);
        expectReadAsQtReads(qtText);
        if (c.stored) {
            // Under the key given: Qt's own writer turns a group "general" into "General".
            const std::optional<Values> qtOwn = qtReads(qtText);
            ASSERT_EQ(qtOwn->size(), 1u);
            const QByteArray written = settings_ini::write({{c.key, c.value}});
            EXPECT_EQ(qtReads(written), (Values{{c.key.toStdString(), qtOwn->begin()->second}}))
                << written.toStdString();
        }
    }
}

// Files as a hand or another program may leave them.
TEST_F(SettingsIniTest, HandMadeFilesReadAsQtReadsThem) {
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"only blanks", "  \n\t\r\n"},
        {"comments and blank lines", "; top\n\n[a]\n  ; note\nk=v ; after the value\n\nl = w \n"},
        {"line ends of every kind", "[a]\r\nk=v\r\nl=w\rm=x\n\r"},
        {"byte order mark", "\xef\xbb\xbf[a]\nk=v\n"},
        {"value over a line end", "[a]\nk=one\\\ntwo\nl=\"x\ny\"\nm=p\\\r\nq\n"},
        {"section named twice", "[a]\nk=1\n[b]\nk=2\n[a]\nl=3\nk=4\n"},
        {"one key by two names", "[a]\nk=section\n[General]\na\\k=root\n"},
        {"general in any case", "[GENERAL]\nk=1\n[%general]\nk=2\n[ b ]junk\nk=3\n"},
        {"escapes", "k=\\x41\\101\\q\\x\\\"\nl=\"a\\\"b\"  \nm=tail\\\\\nn=\\x4g\\08"},
        {"escape at the very end", "k=abc  \\"},
        {"number at the very end", "k=abc \\x41"},
        {"escaped keys", "[gr%20oup]\nk%U4E2D\\sub=1\n%=2\n%4=3\n%U12=4\n%zz=5\n"},
        {"keys with an empty part", "[a]\n=1\n\f=2\n \v =3\nb%2F=4\n[General]\na=5\n\\c=6\n[d\\]\ne=7\n"},
        {"serialised lists of one", "a=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\n\\0\\0\\0\\x4\\0x\\0\\xe9)\n"
                                    "b=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\n\\xff\\xff\\xff\\xff)\n"
                                    "c=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x1\\x1)\n"
                                    "d=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x3\\xff\\xff\\xff\\xff)\n"
                                    "e=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x4\\x80\\0\\0\\0\\0\\0\\0\\0)\n"
                                    "f=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x5\\xff\\0\\0\\0\\0\\0\\0\\x1)\n"
                                    "g=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x6?\\xf8\\0\\0\\0\\0\\0\\0)\n"},
        {"lists", "k=a, b ,c\nl=\"x, y\", z\nm=@@a, b\nn=@Invalid(), c\no=\"\",\np=,\n"},
        {"typed forms", "b=@ByteArray(abc)\nr=@Rect(1 2 3 4)\ns=@Size(1 2)\np=@Point(1)\ni=@Invalid()\n"
                        "q=@Unknown(x)\nt=@String(x)\nu=@Size(1)2)\nv=x, @Size(1 2)\n"},
        {"raw UTF-8", "[käse]\nschlüssel=wärme\n"},
        {"quote never closed", "k=\"abc\nl=1\n"},
        {"key without an equals sign", "[a]\nk\n"},
        {"section never closed", "[a\nk=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectReadAsQtReads(c.text);
    }
}

// A serialised list whose lengths do not add up to its bytes, or that holds what is not read
// here, is kept as the file wrote it: Qt's reader would size its allocations by a claimed count.
TEST_F(SettingsIniTest, SerialisedListsThatDoNotAddUpAreKeptAsWritten) {
    const struct {
        const char *name;
        QByteArray value;
    } cases[] = {
        {"four thousand million items", R"(@Variant(\0\0\0\t\xff\xff\xff\xff\0\0\0\x2\0\0\0\x1))"},
        {"more items than bytes", R"(@Variant(\0\0\0\t\0\0\0\x2\0\0\0\x2\0\0\0\x1))"},
        {"text longer than its bytes", R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\n\x7f\xff\xff\xfe\0x))"},
        {"text of an odd length", R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\n\0\0\0\x1x))"},
        {"bytes after the list", R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\x1\x1\0))"},
        {"a number cut short", R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\x2\0\0\0))"},
        {"an item of another kind", R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\f\0\0\0\x1x))"},
        {"no list", R"(@Variant(\0\0\0\n\0\0\0\x2\0x))"},
        {"a character past a byte", "@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x1\xc4\x80)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QList<settings_ini::Entry>> read = settings_ini::read("k=" + c.value + "\n");
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 1);
        EXPECT_EQ(read->front().value.value<settings_ini::Verbatim>().text, c.value);
        EXPECT_EQ(settings_ini::write(*read), "[General]\nk=" + c.value + "\n");
    }
}

} // namespace
