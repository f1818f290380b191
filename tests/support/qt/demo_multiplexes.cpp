#include "vemo_test/demo_multiplexes.h"

#include <QProcess>

namespace vemo_test {

bool writeDemoMultiplexes(const QString &folder, const QDateTime &asOf) {
    QStringList arguments{QStringLiteral("--out"), folder, QStringLiteral("--ffmpeg"),
                          QStringLiteral(VEMO_FFMPEG_PROGRAM), QStringLiteral("--demo")};
    if (asOf.isValid())
        arguments << QStringLiteral("--as-of") << QString::number(asOf.toSecsSinceEpoch());
    QProcess fixture;
    fixture.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fixture.start(QStringLiteral(VEMO_TSFIXTURE), arguments);
    return fixture.waitForFinished(-1) && fixture.exitStatus() == QProcess::NormalExit && fixture.exitCode() == 0;
}

} // namespace vemo_test
