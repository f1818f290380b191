#include "vemo_test/demo_multiplexes.h"

#include <QProcess>

namespace vemo_test {

bool writeDemoMultiplexes(const QString &folder) {
    QProcess fixture;
    fixture.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fixture.start(QStringLiteral(VEMO_TSFIXTURE), {QStringLiteral("--out"), folder, QStringLiteral("--ffmpeg"),
                                                   QStringLiteral(VEMO_FFMPEG_PROGRAM), QStringLiteral("--demo")});
    return fixture.waitForFinished(-1) && fixture.exitStatus() == QProcess::NormalExit && fixture.exitCode() == 0;
}

} // namespace vemo_test
