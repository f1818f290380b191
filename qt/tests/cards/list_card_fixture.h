// What the list-card tests share: a theme folder with both arrow sheets and the services' icons,
// quick transitions, and actions handed to a card or controller with the code they leave.
#pragma once

#include <functional>

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QList>
#include <QListWidget>
#include <QUrl>

#include "bridge/NtfSocialMediaStatus.h"
#include "bridge/NtfStreaming.h"
#include "card_fixture.h"
#include "widgets/Action.h"

namespace list_card_test_support {

constexpr const char *kArrowSheet = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                    "<rect id='icon_arrow_up' width='17' height='17' fill='#ff0000'/>"
                                    "<rect id='icon_arrow_down' x='20' width='17' height='17' fill='#0000ff'/></svg>";

// Takes the addresses handed to the desktop, so that none is opened for real.
class UrlSink : public QObject {
    Q_OBJECT
public:
    UrlSink() {
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlSink() override {
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    static constexpr const char *kSchemes[] = {"http", "https", "file", "ftp", "javascript", "data", "mailto"};
};

// The social-media notifier as the cards meet it: the plug-in list and the recommendations of a
// programme are answered at once; the rest the test emits, from any thread.
class FakeSocialNotifier : public NtfSocialMediaStatus {
public:
    struct Service {
        void *plugin;
        QString name;
        bool loggedIn;
        QString user;
        QString picture;
    };
    QList<Service> services;
    QList<SocialMediaRecommendation> forProgram;
    QStringList calls;
    void *lastPlugin = nullptr;
    MediaList *lastList = nullptr;
    MediaObject *lastObject = nullptr;
    // Runs as a recommendation is asked for.
    std::function<void()> onRecommend;

    void slot_recommendSocialMedia(void *plugin, MediaList *list, MediaObject *object) override {
        if (onRecommend)
            onRecommend();
        calls << QStringLiteral("recommend");
        lastPlugin = plugin;
        lastList = list;
        lastObject = object;
    }
    void slot_startSocialMediaLogin(void *plugin, QString user) override {
        calls << QStringLiteral("start:") + user;
        lastPlugin = plugin;
    }
    void slot_finalizeSocialMediaLogin(void *plugin, QString verifier) override {
        calls << QStringLiteral("finalize:") + verifier;
        lastPlugin = plugin;
    }
    void slot_getLoadedSocialMediaPlugins() override {
        calls << QStringLiteral("plugins");
        for (const Service &service : services)
            emit signal_socialMediaPluginLoaded(service.plugin, service.name, service.loggedIn, service.user,
                                                service.picture);
    }
    void slot_getSocialMediaRecommendationsForProgram(MediaList *list, MediaObject *object) override {
        calls << QStringLiteral("forProgram");
        if (!forProgram.isEmpty())
            emit signal_notifySocialMediaRecommendations(list, object, forProgram);
    }
};

// The streaming notifier: searches are noted; the test sets the playlists of the related role
// and announces them.
class FakeStreamingNotifier : public NtfStreaming {
public:
    QStringList searches;
    QList<PlaylistObject *> related;

    void updatePlaylists() override {}
    void updateCePlaylists() override {}
    PlaylistObject *searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) override {
        searches << QStringLiteral("keywords:%1:%2").arg(keywords.join(QLatin1Char('|'))).arg(int(role));
        return nullptr;
    }
    PlaylistObject *searchClips(MediaList *, MediaObject *object, PlaylistObject::PlaylistRole role) override {
        searches << QStringLiteral("related:%1:%2").arg(object ? object->getTitle() : QString()).arg(int(role));
        return nullptr;
    }
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const override {
        return role == PlaylistObject::ROLE_RELATED ? related : QList<PlaylistObject *>();
    }
};

inline SocialMediaRecommendation recommendation(const QString &service, const QString &user,
                                                const QString &picture = QString(),
                                                const QString &link = QStringLiteral("https://example.org/r/1")) {
    SocialMediaRecommendation made;
    made.pluginName = service;
    made.userName = user;
    made.userImageUrl = picture;
    made.recommendationUrl = link;
    return made;
}

class ListCardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        quickTransitions();
        write("ctxbasecard.properties", "int:SD_fade_duration:1\nint:width:460\nint:height:380\n");
        write("icons.svg", kArrowSheet);
        write("icons/icons.svg", kArrowSheet);
        for (const char *service : {"twitter", "facebook", "linkedin", "mastodon", "pixelfed"})
            icon(std::string("images/icons/") + service + "_icon_32x32.png", QColor(0x20, 0x40, 0x80));
    }
    // A 32 x 32 picture of one colour in the theme folder.
    void icon(const std::string &path, QColor colour) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        write(path, "");
        image.save(folder() + QString::fromStdString(path), "PNG");
    }

public:
    // The code an action of `code` has after the handler saw it (0: consumed).
    template <class Handler> static int act(Handler &handler, Action::Actions code, QObject *sender = nullptr) {
        Action action(sender, code);
        handler.handleAction(&action);
        return action.getAction();
    }
    static QStringList texts(const QListWidget *list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }
};

} // namespace list_card_test_support
