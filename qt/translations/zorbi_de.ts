<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n Download läuft</numerusform>
            <numerusform>%n Downloads laufen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n Empfehlung</numerusform>
            <numerusform>%n Empfehlungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n Sender gefunden</numerusform>
            <numerusform>%n Sender gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Gefunden: %n Sender</numerusform>
            <numerusform>Gefunden: %n Sender</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Beginnt in %n Tag</numerusform>
            <numerusform>Beginnt in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Beginnt in %n Stunde</numerusform>
            <numerusform>Beginnt in %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Empfohlen von %n Freund</numerusform>
            <numerusform>Empfohlen von %n Freunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Beginnt in %n Minute</numerusform>
            <numerusform>Beginnt in %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Empfohlen von %n Freund</numerusform>
            <numerusform>Empfohlen von %n Freunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>vor %n Stunde</numerusform>
            <numerusform>vor %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n Empfehlung</numerusform>
            <numerusform>%n Empfehlungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n Sender gefunden</numerusform>
            <numerusform>%n Sender gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Gefunden: %n Sender</numerusform>
            <numerusform>Gefunden: %n Sender</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Beginnt in %n Tag</numerusform>
            <numerusform>Beginnt in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Beginnt in %n Stunde</numerusform>
            <numerusform>Beginnt in %n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Beginnt in %n Minute</numerusform>
            <numerusform>Beginnt in %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Empfohlen von %n Freund</numerusform>
            <numerusform>Empfohlen von %n Freunden</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Wiedergabelisten hinzufügen</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Es wird nichts heruntergeladen.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Sie haben noch keine Favoriten.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Beginnt gleich</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Melden Sie sich an, um Empfehlungen zu sehen.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Endbenutzer-Lizenzvertrag</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>Über VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Startbildschirm</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Auf dem Startbildschirm finden Sie Ihre Sender und Clips.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Blättern</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Ziehen Sie oder nutzen Sie die Pfeiltasten, um durch die Reihen zu blättern.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Halten Sie ein Element gedrückt, um es zu verschieben oder zu entfernen.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>Der Katalog zeigt Ihre Wiedergabelisten nach Kategorien.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Katalog bearbeiten</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Hier können Sie Wiedergabelisten hinzufügen, umbenennen oder entfernen.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Wählen Sie eine Kategorie, um ihre Clips zu sehen.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Geben Sie ein paar Wörter ein, um Clips zu finden.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Suche speichern</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Speichern Sie eine Suche als Wiedergabeliste, um ihr später zu folgen.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Extras zeigen mehr zu dem, was Sie gerade sehen.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Ähnliche Clips</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Hier erscheinen Clips zur Sendung.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Infokarte</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>Die Karte zeigt, was gerade läuft und was als Nächstes kommt.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Wiedergabesteuerung</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Über die Steuerleiste pausieren, spulen und die Lautstärke ändern.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Clipleiste</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>Die Clipleiste zeigt die weiteren Clips der Wiedergabeliste.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Gefundene Sender</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Videosuchen</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Meine Suchen</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Fernsehen</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Persönlich</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Bereits empfohlen</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Akkustand</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Empfänger einrichten</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Videodienst</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Melden Sie sich beim Videodienst an, um Ihre eigenen Wiedergabelisten zu sehen.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Video-Favoriten</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Neu aus Abonnements</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Mein VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Lieblings-Wiedergabelisten</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Clips suchen</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Wiedergabelisten suchen</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Als Wiedergabeliste speichern</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Zur Jukebox hinzufügen</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Zu meinem Katalog hinzufügen</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Diese Ergebnisse als Wiedergabeliste behalten.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Diese Ergebnisse nacheinander abspielen.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Diese Suche in Ihrem Katalog anzeigen.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Es wurde nichts gefunden.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Download fehlgeschlagen</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Kein Signal</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Community</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Dienste</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Wiedergabelisten</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Tippen und halten</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Weiche Farbverläufe</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Automatisch abmelden</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Lieblings-Wiedergabelisten</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Kurznachrichten</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Software fehlt</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Eine Komponente ist nicht installiert</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Installieren Sie die fehlende Komponente, um diese Funktion zu nutzen.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Downloadseite öffnen?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>Die Seite wird in Ihrem Webbrowser geöffnet.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Browser öffnen</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Melden Sie sich zuerst an, um diese Funktion zu nutzen.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Die Anmeldung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV bringt digitales Fernsehen auf Ihren Computer.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Sendungen ansehen, aufnehmen und finden – alles an einem Ort.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Impressum</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Keine Fernsehquelle verfügbar.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Player des Dienstes verwenden</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Gedrückt halten, um das Menü eines Elements zu öffnen.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Farbverläufe weich zeichnen; auf langsamen Computern ausschalten.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Clips im Player des Videodienstes abspielen.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>PIN-Code</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Melden Sie sich an, um zu teilen, was Sie sehen.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Geben Sie den PIN-Code ein, den der Dienst Ihnen angezeigt hat.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Vom Dienst abmelden.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Beim Beenden des Programms abmelden.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Fernsehen</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Nach empfangbaren Sendern suchen.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Empfehlungen</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Zum Download verfügbar</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Sie können Konten später in den Einstellungen hinzufügen.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Ein Update ist verfügbar.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Suche vorhanden</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Diese Suche ist bereits gespeichert.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Netzwerk einrichten</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Verbinden Sie den Empfänger mit Ihrem Netzwerk.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Drücken Sie die Taste, wenn der Empfänger bereit ist.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Netzwerk wird durchsucht</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Netzwerk wählen</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Wählen Sie das Netzwerk, mit dem sich der Empfänger verbinden soll.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Netzwerkpasswort eingeben</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Eine Sendersuche ersetzt die aktuelle Senderliste.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Laufende Aufnahmen werden während der Suche beendet.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Nächste anzeigen</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Aktuelle anzeigen</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Senderleiste einblenden</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Ansichtsleiste einblenden</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Soziale Medien</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>empfiehlt</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>von Sender</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>über</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Lieblingssendungen</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Lieblingsaufnahmen</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Ähnliches</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Nichts Ähnliches gefunden.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>März</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>August</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>September</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Programmführer wird aktualisiert...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Aufgenommen am</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Keine Aufnahmen.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Geplant</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Nichts ausgewählt.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Gerade gefunden</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Empfänger verbunden</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Es laufen Aufnahmen.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Eine Lieblingssendung beginnt.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Zurück zu VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Clips werden geladen...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Keine Clips.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Die Clips konnten nicht geladen werden.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Schalten Sie den Empfänger ein.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Drücken Sie die Home-Taste.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Wählen Sie das Netzwerk.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Kehren Sie zu VemoMTV zurück.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Wischen Sie seitwärts, um den Sender zu wechseln.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Öffnen Sie die Senderleiste, um einen Sender zu wählen.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Öffnen Sie die Karte, um zu sehen, was die Sendung bietet.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>Der Programmführer zeigt, was gerade läuft.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Mit den Pfeiltasten bewegen Sie sich durch den Programmführer.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>Im Netzwerk wurde ein Empfänger gefunden. Verwenden?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Fernsehempfänger gefunden</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Dieses Netzwerk entfernen?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Bekannte Netzwerke</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Gefundene Netzwerke</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Geben Sie das Passwort des Netzwerks ein.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Verbindung mit dem Netzwerk wird hergestellt...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Bitte warten Sie, bis die Verbindung mit dem Netzwerk hergestellt ist.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Verfügbare Netzwerke</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>WLAN einrichten</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Netzwerke werden gesucht...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Empfänger wählen</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Keine Internetverbindung.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Angemeldet als</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Sender einblenden</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Sender ausblenden</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Eingeblendete Sender</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Ausgeblendete Sender</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Empfänger einrichten</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Senderreihenfolge</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Akku des Geräts verwenden</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Dock-Anschluss verwenden</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Radiosender ausblenden</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Gesperrte Sender ausblenden</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Optionen des Programmführers</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Wählen Sie Ihr Land</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Für Aufnahmen ist kein Platz mehr frei.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Speicher voll</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Keine ähnlichen Clips.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Zu viele Empfehlungen: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Empfehlungen von %1 werden geladen</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Die E-Mail konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>E-Mail wird gesendet...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>Die E-Mail-Adresse ist ungültig.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Bereits abgemeldet.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Abmeldung von %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Bereits bei %1 angemeldet</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Anmeldung bei %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Bei %1 als %2 angemeldet</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Abmeldung von %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Von %1 abgemeldet (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>%1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Wiedergabeliste %1 konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Kein sozialer Dienst ausgewählt.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Der ausgewählte soziale Dienst ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Kein sozialer Dienst verfügbar.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Wiedergabeliste erstellt.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Katalog wird aktualisiert...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 empfiehlt %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 empfiehlt: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 empfiehlt %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Ähnliches auf %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Empfehlen an</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV ist mit dem Empfänger verbunden.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Sendersuche läuft</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Sendersuche: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Sendersuche abgeschlossen</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Verbindung zum Empfänger wird hergestellt...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Netzwerkmodus ist aktiv</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Bildschirm zu klein</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Diese Bildschirmgröße wird nicht unterstützt</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Verwenden Sie einen Bildschirm mit mindestens 1024 × 600 Pixeln.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Leider ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Empfänger wird aktualisiert</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Trennen Sie den Empfänger während der Aktualisierung nicht.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Aktualisierung des Empfängers fehlgeschlagen</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Trennen Sie den Empfänger, schließen Sie ihn wieder an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Empfänger aktualisieren?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Eine neuere Empfängersoftware ist verfügbar. Jetzt installieren?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Unbekannter Empfänger</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Dieser Empfänger wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Der Empfänger ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Alte Senderliste bei der Suche löschen</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Steuern Sie die Wiedergabe aus der Extras-Ansicht.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Wiedergabe in den Extras</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Empfänger wählen</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Wählen Sie den Empfänger für dieses Netzwerk.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Autos</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Comedy</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Comics</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Bildung</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Extremsport</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Kinder</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Wissenschaft und Natur</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Shows</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Sport</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Bis zum Beginn: </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Beendet</translation>
    </message>
</context>
<context>
    <name>ProgramProgressWidget</name>
    <message>
        <source>program.info.progress.hour</source>
        <translation>h</translation>
    </message>
    <message>
        <source>program.info.progress.minute</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>UIControl</name>
    <message>
        <source>Zorbi</source>
        <translation>VemoMTV</translation>
    </message>
    <message>
        <source>messagecard.question.ongoing.recordings</source>
        <translation>Es laufen Aufnahmen. Möchten Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Die folgenden Aufnahmen werden beendet:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Einstellungen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>In den Datenordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Sie können fernsehen, aber Ihre Einstellungen, Sender und Aufnahmen gehen verloren, wenn das Programm beendet wird.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
</context>
<context>
    <name>CtxNotificationCard</name>
    <message>
        <source>notificationcard.button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>notificationcard.button.cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>TV-Programm</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Empfehlen</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Sendersuche</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Zeit wählen</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Aufnahme stoppen</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Finden</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Timer löschen</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Videokatalog</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Suche</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Geplante Aufnahmen</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Keine Aufnahmen.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Alle Planungen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Vor einer Woche</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Vor zwei Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Vor drei Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Vor vier Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Vor fünf Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>März</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>August</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>September</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Älter</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Alle Aufnahmen</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Alle Planungen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Vor einer Woche</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Vor zwei Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Vor drei Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Vor vier Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Vor fünf Wochen</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>März</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>August</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>September</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Älter</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Alle Aufnahmen</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Durch Jugendschutz gesperrt</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Tippen, um weitere Clips zu laden</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Alle Clips wurden geladen</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Aufnahme konnte nicht geplant werden</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Nur Sendungen können aufgenommen werden.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Geplante Aufnahme konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>Die geplante Aufnahme wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Aufnahme konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>Die Aufnahme wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Aufnahme beendet: Der Speicher ist voll</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Es ist nicht genügend Speicherplatz frei.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Zur gleichen Zeit ist bereits eine Aufnahme geplant.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>Die Zeit der Aufnahme ist ungültig.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Der Rekorder konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Der Rekorder meldet einen internen Fehler.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Zugriff erforderlich %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Geben Sie den Code aus Ihrem Browser ein:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>wurde empfohlen.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Empfehlung fehlgeschlagen</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Der Dienst ist nicht bereit.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Es gibt nichts zu empfehlen.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Empfohlen</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Letzte Suche</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Ähnliche Videos</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Sendungsinfo</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Clip-Info</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Ähnliche Videos</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Keine Daten vorhanden.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Aufnahme konnte nicht geplant werden</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Nur Sendungen können aufgenommen werden.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Diese Funktion ist nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Richten Sie den passenden Dienst ein, um diese Funktion zu nutzen.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 beginnt gleich.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Annehmen</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Netzwerk-Empfänger</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Schalten Sie den Netzwerk-Empfänger ein.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Verbinden Sie diesen Computer mit dem WLAN des Empfängers.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Kehren Sie zu VemoMTV zurück: Es findet den Empfänger selbst.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Sie sind erfolgreich mit dem Empfänger verbunden!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>Über VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Fernsehen</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Sprache der Oberfläche</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>Die Sprache der Menüs und Meldungen.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Weiche Grafik</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Zeichnet Menüs mit Transparenz und Animationen. Auf langsamen Rechnern ausschalten.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Radiosender ausblenden</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Radiosender erscheinen nicht in der Senderliste.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Verschlüsselte Sender ausblenden</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Sender, die nur mit Abonnement zu sehen sind, erscheinen nicht in der Senderliste.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Untertitel anzeigen</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Untertitel werden angezeigt, wenn eine Sendung sie enthält.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Sprache des Programmführers</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Titel und Beschreibungen der Sendungen erscheinen in dieser Sprache, wenn der Sender sie ausstrahlt.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Tonsprache</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>Die Tonspur, die zuerst gespielt wird, wenn eine Sendung mehrere hat.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Untertitelsprache</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Die Untertitel, die zuerst gezeigt werden, wenn eine Sendung mehrere hat.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>Der Sendersuchlauf sucht die Sender dieses Landes.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Jugendschutz</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Sperrt Sendungen oberhalb einer Altersgrenze.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Jugendschutz ein</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Sendungen über der Altersgrenze verlangen die PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Altersgrenze</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Sendungen ab diesem Alter werden gesperrt.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Einstellungen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Die Einstellungsdatei kann nicht sicher verwendet werden und bleibt daher unverändert. Das Programm läuft mit den Standardeinstellungen; jetzt vorgenommene Änderungen gehen beim Beenden verloren.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Diese Funktion ist nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Diese Funktion gibt es in dieser Version nicht.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Sendersuche wird gestartet</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Der Empfänger bereitet die Suche vor. Bitte warten.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Sendersuche</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Sender werden gesucht</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Die ersten Sender werden gesucht…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
            <numerusform>Suche: %n% abgeschlossen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n Sender gefunden</numerusform>
            <numerusform>%n Sender gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Sendersuche abgeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Gefunden: %n Sender</numerusform>
            <numerusform>Gefunden: %n Sender</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Sendersuche fehlgeschlagen</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Es wurden keine Sender gefunden. Prüfen Sie Antenne und Land und suchen Sie erneut.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Sendersuche angehalten</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>Die Sendersuche wurde vor ihrem Ende angehalten.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Sendersuche</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Sie haben die Sendersuche abgebrochen. Starten Sie sie in den Einstellungen neu.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Empfänger wird gesucht</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Bitte schließen Sie Ihren DVB-T-Empfänger an.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Kein Empfänger gefunden. Stecken Sie ihn erneut ein oder nutzen Sie einen anderen USB-Anschluss.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Der Empfänger ist nicht verfügbar</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Der Empfänger wurde abgezogen. Stecken Sie ihn wieder ein, um weiterzuschauen.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Der Rekorder meldet einen internen Fehler.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV zeigt digitales Antennenfernsehen auf Ihrem Computer.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Ihr Empfänger</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Stecken Sie Ihren DVB-T-Empfänger ein und schließen Sie die Antenne an; er wird von selbst erkannt.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Sender finden</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Danach wählen Sie Ihr Land, und die empfangbaren Sender werden gesucht.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Fernsehen</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Bewegen Sie den Zeiger an den oberen Bildschirmrand, um die Menüleiste zu öffnen.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Programmführer und Aufnahmen</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>Der Programmführer zeigt, was jetzt und später läuft; jede Sendung lässt sich daraus aufnehmen.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Wählen Sie das Land, in dem Sie sich befinden.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>Der vollständige Suchlauf prüft jede Frequenz und dauert länger.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Bitte schließen Sie Ihren DVB-T-Empfänger an.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Name nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Sendungsname nicht verfügbar</translation>
    </message>
    <message>
        <source>program.info.progress.hour</source>
        <translation>h</translation>
    </message>
    <message>
        <source>program.info.progress.minute</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>CtxClipInfoArea</name>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n Aufruf</numerusform>
            <numerusform>%n Aufrufe</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Dauer: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Keine Beschreibung verfügbar</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Kein Favorit</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Aufnahme stoppen</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Timer löschen</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Favorit hinzugefügt</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Sie finden es ab jetzt in Ihren Favoriten.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Favorit entfernt</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Es ist nicht mehr unter Ihren Favoriten.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Der Favorit konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Bitte versuchen Sie es später noch einmal.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n Empfehlung</numerusform>
            <numerusform>%n Empfehlungen</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Kein Signal</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Videokatalog</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Kein Video ausgewählt</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Wählen Sie ein Video aus der Liste, um es abzuspielen.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Eine Aktualisierung ist verfügbar</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Die neue Version jetzt herunterladen?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Die Aktualisierung ist bereit</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Das Programm wird zum Installieren beendet.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Die Aktualisierung konnte nicht heruntergeladen werden.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Gefunden: %n Sender</numerusform>
            <numerusform>Gefunden: %n Sender</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Es wurden keine Sender gefunden.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Sendersuche</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Sendersuche abgeschlossen</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Sender gesperrt</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Die Kindersicherung sperrt diese Sendung.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Diese Funktion ist nicht verfügbar</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Richten Sie den passenden Dienst ein, um diese Funktion zu nutzen.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Empfänger nicht verbunden</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Schließen Sie den TV-Empfänger an, um fernzusehen.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Der Rekorder meldet einen internen Fehler.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Gefunden: %n Sender</numerusform>
            <numerusform>Gefunden: %n Sender</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Es wurden keine Sender gefunden.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Sendersuche</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Sendersuche abgeschlossen</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>Aufnahme beginnt</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>Die Aufnahme beginnt gleich.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Aufnahme gestartet</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Die Sendung wird aufgenommen.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Aufnahme beendet</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>Die Aufnahme finden Sie bei Ihren Aufnahmen.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Geplante Aufnahme entfernt</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Die Sendung wird nicht aufgenommen.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 beginnt gleich.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Eine Aktualisierung ist verfügbar</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Die neue Version jetzt herunterladen?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Die Aktualisierung ist bereit</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Das Programm wird zum Installieren beendet.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Die Aktualisierung konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Akku schwach</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Akkuladung %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Empfang</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Schwaches Signal</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Richten Sie die Antenne für ein besseres Bild aus.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Durch Jugendschutz gesperrt</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Tag und Uhrzeit wählen</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Jetzt</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Empfänger gefunden</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Empfänger gefunden</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Empfehlen über</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Empfohlen von</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter ist nicht verfügbar</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook ist nicht verfügbar</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn ist nicht verfügbar</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Zum Anmelden klicken</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Nicht angemeldet</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 benötigt Zugriff</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Geben Sie den Code aus Ihrem Browser ein:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Empfehlung fehlgeschlagen</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>Was Sie empfehlen wollten, ist nicht mehr verfügbar.</translation>
    </message>
</context>
<context>
    <name>CtxRelatedContentCard</name>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Empfohlen von</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Netzwerkempfänger</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Ausgewählt:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodeskription</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Ausgewählt:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Sender suchen</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Jugendschutz aktiv</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Altersgrenze</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Nach einer neueren Version des Programms suchen.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Suche nach einer Aktualisierung…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Eine neuere Version ist verfügbar.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Sie haben die neueste Version.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Der Aktualisierungsserver war nicht erreichbar.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Das Herunterladen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Aktualisierung wird heruntergeladen</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Das Herunterladen ist fehlgeschlagen oder das Paket hat die Prüfung nicht bestanden.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Die Aktualisierung kann installiert werden.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installieren</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Gefundene Empfänger</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>In Verwendung:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Anschluss:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>%1 wird ausgewählt…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Der Empfänger wurde eingestellt.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Der Empfänger wurde ausgewählt. Bitte starten Sie VemoMTV neu.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Der Empfänger konnte nicht eingestellt werden.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Die Empfänger wurden zurückgesetzt. Bitte starten Sie VemoMTV neu.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Die Empfänger konnten nicht zurückgesetzt werden.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Vom Empfänger gesehene Netzwerke</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Im Empfänger eingerichtete Netzwerke</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Schlüssel des Netzwerks %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Verbindung mit %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Bitte verbinden Sie diesen Computer mit %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>Die Adresse des Empfängers wurde eingestellt.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Die Adresse des Empfängers konnte nicht eingestellt werden.</translation>
    </message>
</context>
</TS>
