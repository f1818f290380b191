// A row of the recommend-via card: one social-media service, with its plug-in (handed over
// opaque by the notifier and given back to it unchanged) and whether its user is logged in. A
// placeholder row stands for a known service until a plug-in of that name takes it over.
#pragma once

#include <QListWidgetItem>
#include <QObject>
#include <QString>

class ScmPluginListWidgetItem : public QObject, public QListWidgetItem {
    Q_OBJECT
public:
    static constexpr int PluginType = QListWidgetItem::UserType + 1;

    ScmPluginListWidgetItem(const QString &text, QListWidget *view, int type = PluginType)
        : QObject(nullptr),
          QListWidgetItem(text, view, type) {}

    void setPrivatePtr(void *plugin) { plugin_ = plugin; }
    void *getPrivatePtr() const { return plugin_; }
    void setUserName(const QString &name) { userName_ = name; }
    QString getUserName() const { return userName_; }
    void setUserImageUrl(const QString &url) { userImageUrl_ = url; }
    QString getUserImageUrl() const { return userImageUrl_; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    bool getLoggedInState() const { return loggedIn_; }
    void setDummyState(bool dummy) { dummy_ = dummy; }
    bool getDummyState() const { return dummy_; }

private:
    void *plugin_ = nullptr;
    QString userName_;
    QString userImageUrl_;
    bool loggedIn_ = false;
    bool dummy_ = false;
};
