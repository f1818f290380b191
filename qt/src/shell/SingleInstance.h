// One running program per user and program file. The first start listens on a local socket in
// the user's runtime folder (owner only); a later start hands its message there and ends.
// Messages are capped; the receiver does not interpret the text. GUI thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class QLocalServer;
class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Longer messages are refused whole.
    static constexpr int kMaxMessageBytes = 4096;
    // Connections read at once; a further one drops the oldest, so that idle senders can neither
    // use up the process's descriptors nor keep a second start out.
    static constexpr int kMaxConnections = 16;

    // Instances with the same key count as the same program; the default key is the program
    // file's canonical path.
    explicit SingleInstance(QString key = QString(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when a running instance accepted the message within `timeoutMs` (of real time: the
    // other process answers by the wall clock). False at once when none listens.
    bool sendMessage(const QString &message, int timeoutMs);
    // Takes the socket for this process, replacing one a crashed instance left behind. False
    // (with an error line) when it cannot.
    bool listen();
    QString socketPath() const { return path_; }

signals:
    // A well-formed message of another start; sent after the sender got its answer.
    void messageReceived(const QString &message);

private:
    void slot_newConnection();
    void readFrom(QLocalSocket *socket);
    void forget(QLocalSocket *socket);

    struct Pending {
        QLocalSocket *socket;
        QByteArray buffer;
    };

    QString path_;
    QLocalServer *server_ = nullptr;
    std::vector<Pending> pending_; // in the order they came
};
