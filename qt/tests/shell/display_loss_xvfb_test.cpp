// The display server goes away under the real program (its Xvfb killed) while it records: the
// run ends with a status of its own, without an abort or a sanitizer's report, and the recording
// keeps its file, its metadata file and its row in the recorder's database, and goes on at the
// next start. What it kept is printed, so that repeated runs say it.
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <optional>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "xvfb_program.h"

namespace display_loss_xvfb_test {
namespace {

using vemo_test::XvfbProgram;

constexpr qint64 kPacket = 188;
constexpr int kHandle = 4242;
const QString kName = QStringLiteral("Display loss");
const QString kFile = QStringLiteral("display-loss.ts");

// Runs `sql` on a database of the data folder; the first column of the first row, or none.
std::optional<QString> query(const QString &database, const char *sql) {
    sqlite3 *db = nullptr;
    std::optional<QString> value;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            else if (step == SQLITE_DONE)
                value = QString();
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

class DisplayLossXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString missing = XvfbProgram::missingTool(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(program.scanned());
    }
    std::string output() const { return program.output().toStdString(); }
    QString data(const char *name) const { return program.path(QStringLiteral("programdata/") + QLatin1String(name)); }

    // A recording of the first channel from a minute ago for an hour, as an earlier run would
    // have scheduled it: the recorder starts it as soon as it is up.
    void scheduleRecordingDueNow() {
        const std::optional<QString> provider = query(data("providers.dat"), "SELECT id FROM provider ORDER BY id");
        ASSERT_TRUE(provider && !provider->isEmpty()) << "the first run left no provider";
        const qint64 now = std::time(nullptr);
        const QByteArray insert =
            QStringLiteral(
                "INSERT INTO recording (handle, protocol, char_encoding, service_name, activation_alarm_sec, "
                "start_time, end_time, name, filename, is_timer, is_recording) VALUES "
                "(%1, %2, '', 'Vemo One', 0, %3, %4, '%5', '%6', 1, 0)")
                .arg(kHandle)
                .arg(*provider)
                .arg(now - 60)
                .arg(now + 3600)
                .arg(kName, kFile)
                .toUtf8();
        ASSERT_TRUE(query(data("recorder.dat"), insert.constData())) << "the timer cannot be stored";
    }

    // The recording's file, wherever the recordings folder is; empty before there is one.
    QString recordingFile() const {
        QDirIterator files(program.path(QStringLiteral(".")), {kFile}, QDir::Files, QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }

    XvfbProgram program;
};

TEST_F(DisplayLossXvfb, ARecordingKeepsWhatItWroteWhenTheDisplayGoes) {
    ASSERT_NO_FATAL_FAILURE(scheduleRecordingDueNow());
    ASSERT_TRUE(program.start());
    qint64 before = 0;
    ASSERT_TRUE(program.waitFor([&] { return (before = QFileInfo(recordingFile()).size()) > 0; }))
        << "the recording does not start; " << output();
    ASSERT_TRUE(program.waitFor([&] { return QFileInfo(recordingFile()).size() > before; }))
        << "the recording does not grow; " << output();
    const QString file = recordingFile();
    const qint64 written = QFileInfo(file).size();

    ASSERT_TRUE(program.killServer());
    const std::optional<int> status = program.finish();
    const std::string said = output();
    ASSERT_TRUE(status) << "the program did not end by itself (an abort or a crash); " << said;
    EXPECT_NE(*status, 134) << said;
    for (const char *report : {"terminate called", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(said.find(report), std::string::npos) << report << " in: " << said;

    const qint64 kept = QFileInfo(file).size();
    EXPECT_GE(kept, written);
    EXPECT_EQ(kept % kPacket, 0) << kept;

    QFile metadata(file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".xml"));
    ASSERT_TRUE(metadata.open(QIODevice::ReadOnly)) << metadata.fileName().toStdString();
    // The recording's own fields, outside its event blocks.
    QXmlStreamReader xml(&metadata);
    QString name, end;
    if (xml.readNextStartElement() && xml.name() == QLatin1String("recording")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name"))
                name = xml.readElementText();
            else if (xml.name() == QLatin1String("end_time"))
                end = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(name, kName);

    const std::optional<QString> row = query(
        data("recorder.dat"), QStringLiteral("SELECT is_timer || ' ' || is_recording FROM recording WHERE handle = %1")
                                  .arg(kHandle)
                                  .toUtf8()
                                  .constData());
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isEmpty()) << "the recorder's database lost the recording";

    std::printf("status %d; recording file %lld bytes (%lld when the display went), metadata \"%s\" ending %s, "
                "database row (timer, recording) %s\n",
                *status, kept, written, qUtf8Printable(name), qUtf8Printable(end), qUtf8Printable(*row));
    std::fflush(stdout);

    // Still scheduled: the next start records on behind what was kept.
    ASSERT_TRUE(program.startServer()) << output();
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(program.waitFor([&] { return QFileInfo(file).size() > kept; }))
        << "the recording does not go on at the next start; " << output();
}

} // namespace
} // namespace display_loss_xvfb_test
