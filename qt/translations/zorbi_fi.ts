<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>%n tunti sitten</numerusform>
            <numerusform>%n tuntia sitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n lataus käynnissä</numerusform>
            <numerusform>%n latausta käynnissä</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n katselukerta</numerusform>
            <numerusform>%n katselukertaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n suositus</numerusform>
            <numerusform>%n suositusta</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n katselukerta</numerusform>
            <numerusform>%n katselukertaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Haku: %n% valmiina</numerusform>
            <numerusform>Haku: %n% valmiina</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n kanava löytyi</numerusform>
            <numerusform>%n kanavaa löytyi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Löytyi %n kanava</numerusform>
            <numerusform>Löytyi %n kanavaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Alkaa %n päivän kuluttua</numerusform>
            <numerusform>Alkaa %n päivän kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Alkaa %n tunnin kuluttua</numerusform>
            <numerusform>Alkaa %n tunnin kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>%n ystävä suosittelee</numerusform>
            <numerusform>%n ystävää suosittelee</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Alkaa %n minuutin kuluttua</numerusform>
            <numerusform>Alkaa %n minuutin kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>%n ystävä suosittelee</numerusform>
            <numerusform>%n ystävää suosittelee</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>%n tunti sitten</numerusform>
            <numerusform>%n tuntia sitten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n katselukerta</numerusform>
            <numerusform>%n katselukertaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n suositus</numerusform>
            <numerusform>%n suositusta</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n katselukerta</numerusform>
            <numerusform>%n katselukertaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Haku: %n% valmiina</numerusform>
            <numerusform>Haku: %n% valmiina</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n kanava löytyi</numerusform>
            <numerusform>%n kanavaa löytyi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Löytyi %n kanava</numerusform>
            <numerusform>Löytyi %n kanavaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Alkaa %n päivän kuluttua</numerusform>
            <numerusform>Alkaa %n päivän kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Alkaa %n tunnin kuluttua</numerusform>
            <numerusform>Alkaa %n tunnin kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Alkaa %n minuutin kuluttua</numerusform>
            <numerusform>Alkaa %n minuutin kuluttua</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>%n ystävä suosittelee</numerusform>
            <numerusform>%n ystävää suosittelee</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Esikatselu</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Lisää soittolistoja</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Mitään ei ladata.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Sinulla ei ole vielä suosikkeja.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Kesto</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Alkaa pian</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Kirjaudu sisään nähdäksesi suositukset.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Kesto</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Käyttöoikeussopimus</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>Tietoja VemoMTV:stä</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Aloitusnäkymä</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Kanavasi ja leikkeesi on koottu aloitusnäkymään.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Vierittäminen</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Vedä tai käytä nuolinäppäimiä liikkuaksesi rivien välillä.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Muokkaaminen</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Pidä kohdetta painettuna siirtääksesi tai poistaaksesi sen.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Luettelo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>Luettelo näyttää soittolistasi luokittain.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Luettelon muokkaaminen</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Lisää, nimeä uudelleen tai poista soittolistoja täällä.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Luokat</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Valitse luokka nähdäksesi sen leikkeet.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Haku</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Kirjoita muutama sana löytääksesi leikkeitä.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Haun tallentaminen</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Tallenna haku soittolistaksi, niin voit seurata sitä myöhemmin.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Lisätiedot</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Lisätiedot kertovat enemmän siitä, mitä katsot.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Aiheeseen liittyvät leikkeet</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Ohjelmaan liittyvät leikkeet näkyvät täällä.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Tietokortti</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>Kortti kertoo, mitä on menossa ja mitä tulee seuraavaksi.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Toistimen ohjaimet</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Keskeytä, siirry ja säädä äänenvoimakkuutta ohjauspalkista.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Leikepalkki</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>Leikepalkki näyttää soittolistan muut leikkeet.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Tilit</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Taajuus</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Löydetyt kanavat</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Videohaut</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Omat haut</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Suosikit</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Televisio</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Omat</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Jo suositeltu</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Akun varaus</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Vastaanottimen asetukset</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Videopalvelu</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Kirjaudu videopalveluun nähdäksesi omat soittolistasi.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Videosuosikit</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Uutta tilauksista</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Luettelo</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Ohje</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Oma VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Suosikkisoittolistat</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Leikkeet</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Hae leikkeitä</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Hae soittolistoja</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Uusi</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Tallenna soittolistaksi</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Lisää jukeboksiin</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Lisää omaan luetteloon</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Tallenna nämä tulokset soittolistaksi.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Toista nämä tulokset peräkkäin.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Näytä tämä haku luettelossasi.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Mitään ei löytynyt.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Lataus epäonnistui</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Ei signaalia</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Yhteisöt</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Palvelut</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Soittolistat</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Lataukset</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Tiedot</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Napauta ja pidä</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Pehmeät liukuvärit</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Kirjaudu ulos</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Kirjaudu ulos automaattisesti</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Suosikkisoittolistat</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Lyhytviestit</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Päivityksiä ei voitu tarkistaa.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Ohjelmisto puuttuu</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Osaa ei ole asennettu</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Asenna puuttuva osa käyttääksesi tätä toimintoa.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Avataanko lataussivu?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>Sivu avautuu verkkoselaimessa.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Avaa selain</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Et ole kirjautunut</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Kirjaudu ensin sisään käyttääksesi tätä toimintoa.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Kirjaudu sisään</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Kirjautuminen epäonnistui.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Nopea</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manuaalinen</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV tuo digitaalisen television tietokoneellesi.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Katso, tallenna ja löydä ohjelmat yhdestä paikasta.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Käyttöoikeus</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Oikeudelliset tiedot</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Televisiolähdettä ei ole saatavilla.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Käytä palvelun omaa toistinta</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Avaa kohteen valikko pitämällä sitä painettuna.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Piirrä liukuvärit pehmeästi; poista käytöstä hitailla tietokoneilla.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Toista leikkeet videopalvelun omassa toistimessa.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>PIN-koodi</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Kirjaudu sisään jakaaksesi, mitä katsot.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Kirjoita palvelun näyttämä PIN-koodi.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Kirjaudu ulos palvelusta.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Kirjaudu ulos, kun ohjelma suljetaan.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Televisio</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Hae kanavia</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Hae kanavat, jotka voit vastaanottaa.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Suositukset</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Ladattavissa</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Voit lisätä tilejä myöhemmin asetuksissa.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Lähetä</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Päivitys on saatavilla.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Haku on jo olemassa</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Tämä haku on jo tallennettu.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Verkkoasetukset</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Määritä</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Yhdistä vastaanotin verkkoosi.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Paina painiketta, kun vastaanotin on valmis.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Etsitään verkosta</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Valitse verkko</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Valitse verkko, johon vastaanotin liitetään.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Kirjoita verkon salasana</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Kanavahaku korvaa nykyisen kanavaluettelon.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Käynnissä olevat tallennukset keskeytyvät haun ajaksi.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Näytä seuraava</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Näytä nykyinen</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Näytä kanavapalkki</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Näytä näkymäpalkki</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Sosiaalinen media</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>suosittelee</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>kanavalta</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>leike</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>kautta</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Palveluntarjoajat</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Suosikkiohjelmat</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Suosikkitallenteet</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Liittyvät</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Aiheeseen liittyvää ei löytynyt.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Haetaan...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Sunnuntai</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Maanantai</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Tiistai</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Keskiviikko</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Torstai</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Perjantai</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Lauantai</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Ti</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Ke</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>To</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Pe</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>La</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Tammikuu</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Helmikuu</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Maaliskuu</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Huhtikuu</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Toukokuu</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Kesäkuu</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Heinäkuu</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Elokuu</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Syyskuu</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Lokakuu</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Marraskuu</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Joulukuu</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Ohje</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Päivitetään ohjelmaopasta...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Tallennettu</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Ei tallenteita.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Ajastettu</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Mitään ei ole valittu.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Juuri löydetty</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Vastaanotin yhdistetty</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Tallennuksia on käynnissä.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Suosikkiohjelma alkaa.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Palaa VemoMTV:hen</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Ladataan leikkeitä...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Ei leikkeitä.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Leikkeitä ei voitu ladata.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Kytke vastaanotin päälle.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Paina kotinäppäintä.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Valitse verkko.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Palaa VemoMTV:hen.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Vaihda kanavaa pyyhkäisemällä sivuttain.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Avaa kanavapalkki valitaksesi kanavan.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Avaa kortti nähdäksesi, mitä ohjelma tarjoaa.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>Ohjelmaopas näyttää, mitä on menossa.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Liiku oppaassa nuolinäppäimillä.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Ohjaimet</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Valikko</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>Verkosta löytyi vastaanotin. Otetaanko se käyttöön?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Televisiovastaanotin löytyi</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Poistetaanko tämä verkko?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Tunnetut verkot</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Löydetyt verkot</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Kirjoita verkon salasana.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Liitytään verkkoon...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Odota, kunnes verkkoon on liitytty.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Käytettävissä olevat verkot</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Langattoman verkon asetukset</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Etsitään verkkoja...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Valitse vastaanotin</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Oletko varma?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Poista</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Ei internetyhteyttä.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Kirjautunut käyttäjänä</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Valmis</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Näytä kanava</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Piilota kanava</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Näytettävät kanavat</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Piilotetut kanavat</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Vastaanottimen asetukset</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Kanavajärjestys</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Käytä laitteen akkua</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Käytä telakkaliitintä</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Piilota radiokanavat</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Piilota suojatut kanavat</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Oppaan asetukset</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Valitse maa</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Tallenteille ei ole enää tilaa.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Tallennustila täynnä</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Ei aiheeseen liittyviä leikkeitä.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Liikaa suosituksia: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Ladataan suosituksia palvelusta %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Sähköpostin lähetys epäonnistui.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Lähetetään sähköpostia...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>Sähköpostiosoite ei kelpaa.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Olet jo kirjautunut ulos.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Kirjaudutaan ulos palvelusta %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Olet jo kirjautunut palveluun %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Kirjaudutaan palveluun %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Kirjautunut palveluun %1 käyttäjänä %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Uloskirjautuminen palvelusta %1 epäonnistui: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Kirjauduttu ulos palvelusta %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Kohdetta %1 ei voitu avata</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Soittolistaa %1 ei voitu ladata</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Yhteisöpalvelua ei ole valittu.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Valittu yhteisöpalvelu ei ole käytettävissä.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Yhteisöpalvelua ei ole käytettävissä.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Soittolista luotu.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Päivitetään luetteloa...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 suosittelee: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 suosittelee: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 suosittelee %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Aiheeseen liittyvää: %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Ei saatavilla</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Suosittele</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV on yhteydessä vastaanottimeen.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Haetaan kanavia</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Haetaan kanavia: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Kanavahaku valmis</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Yhdistetään vastaanottimeen...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Verkkotila on käytössä</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Näyttö on liian pieni</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Tätä näytön kokoa ei tueta</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Käytä vähintään 1024 × 600 pikselin näyttöä.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Valitettavasti jokin meni vikaan.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Päivitetään vastaanotinta</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Älä irrota vastaanotinta päivityksen aikana.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Vastaanottimen päivitys epäonnistui</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Irrota vastaanotin, kytke se uudelleen ja yritä uudestaan.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Päivitetäänkö vastaanotin?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Vastaanottimelle on saatavilla uudempi ohjelmisto. Asennetaanko se nyt?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Tuntematon vastaanotin</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Tätä vastaanotinta ei tueta.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Ei yhteyttä</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Vastaanottimeen ei saatu yhteyttä.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Poista vanha kanavaluettelo haettaessa</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Kyllä</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Ei</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Ohjaa toistoa lisätietonäkymästä.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Toisto lisätiedoissa</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Valitse vastaanotin</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Valitse vastaanotin, jota käytetään tässä verkossa.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Autot</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Komedia</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Sarjakuvat</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Opetus</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Extreme-urheilu</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Muoti</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Lapset</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Uutiset</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Tiede ja luonto</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Viihde</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Urheilu</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n päivä</numerusform>
            <numerusform>%n päivää</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n tunti</numerusform>
            <numerusform>%n tuntia</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n minuutti</numerusform>
            <numerusform>%n minuuttia</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Alkuun: </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Päättynyt</translation>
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
        <translation>Tallennuksia on käynnissä. Haluatko lopettaa?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Seuraavat tallennukset pysäytetään:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Asetuksia ei tallenneta</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Datakansioon ei voi kirjoittaa.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Voit katsoa televisiota, mutta asetukset, kanavat ja tallenteet katoavat, kun ohjelma suljetaan.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Aina päällimmäisenä</translation>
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
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Luettelo</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>Ohjelmaopas</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Kanavat</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Ääni</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Haku</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Lisät</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Suosikki</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Suosittele</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Kanavahaku</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Käytä</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Ikkuna</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Kuvaus</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Valitse aika</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Tallenna</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Lopeta tallennus</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Tallenteet</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Etsi</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Edellinen</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Seuraava</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Osumat</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Poista</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Toista</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Ajastukset</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Tauko</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Eteenpäin</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Taaksepäin</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Poista ajastus</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Videoluettelo</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Luettelo</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Kuvaus</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Esikatselu</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Haku</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Tallenteet</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Ajastetut tallennukset</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Kuvaus</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Ei tallenteita.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Tänään</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Huomenna</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Maanantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Tiistai</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Keskiviikko</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Torstai</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Perjantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Lauantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sunnuntai</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Kaikki ajastukset</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Tämä viikko</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Viikko sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Kaksi viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Kolme viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Neljä viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Viisi viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Tammikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Helmikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Maaliskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Huhtikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Toukokuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Kesäkuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Heinäkuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Elokuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Syyskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Lokakuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Marraskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Joulukuu</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Vanhemmat</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Kaikki tallenteet</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Tänään</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Huomenna</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Maanantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Tiistai</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Keskiviikko</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Torstai</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Perjantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Lauantai</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sunnuntai</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Kaikki ajastukset</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Tämä viikko</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Viikko sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Kaksi viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Kolme viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Neljä viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Viisi viikkoa sitten</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Tammikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Helmikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Maaliskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Huhtikuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Toukokuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Kesäkuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Heinäkuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Elokuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Syyskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Lokakuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Marraskuu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Joulukuu</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Vanhemmat</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Kaikki tallenteet</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Lapsilukon estämä</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Napauta ladataksesi lisää leikkeitä</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Kaikki leikkeet on ladattu</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Tallennusta ei voitu ajastaa</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Vain ohjelmia voi tallentaa.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Ajastettua tallennusta ei voitu poistaa</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>Ajastettua tallennusta ei löytynyt.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Tallennetta ei voitu poistaa</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>Tallennetta ei löytynyt.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Tallennus pysähtyi: levy on täynnä</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Levyllä ei ole tarpeeksi vapaata tilaa.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Samaan aikaan on jo ajastettu toinen tallennus.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>Tallennuksen aika ei kelpaa.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Tallenninta ei voitu käynnistää.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Tallennin ilmoitti sisäisestä virheestä.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Tarvitaan käyttöoikeus %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Anna selaimessa näkyvä koodi:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>on suositeltu.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Suosittelu epäonnistui</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Palvelu ei ole valmis.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Suositeltavaa ei ole.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Suosikit</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Suositellut</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Viimeisin haku</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Samankaltaiset videot</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Ohjelman tiedot</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Leikkeen tiedot</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Samankaltaiset videot</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Tietoja ei ole saatavilla.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Kesto: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n katselukerta</numerusform>
            <numerusform>%n katselukertaa</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Tallennusta ei voitu ajastaa</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Vain ohjelmia voi tallentaa.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Ei käytettävissä</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Tämä toiminto ei ole käytettävissä</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Ota vastaava palvelu käyttöön käyttääksesi tätä toimintoa.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Muistutus</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 alkaa pian.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Käyttöoikeussopimus</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Hylkää</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Hyväksy</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Ohjeet</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Jatka</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Verkkovastaanotin</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Jatka</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Kytke verkkovastaanotin päälle.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Yhdistä tämä tietokone vastaanottimen langattomaan verkkoon.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Palaa VemoMTV:hen: se löytää vastaanottimen itse.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Yhteys vastaanottimeen on muodostettu!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>Tietoja VemoMTV:stä</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Jatka</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Yleiset</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Kieli</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Televisio</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Käyttöliittymän kieli</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>Valikoiden ja viestien kieli.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Pehmeä grafiikka</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Piirtää valikot läpinäkyvinä ja animoituina. Kytke pois hitailla tietokoneilla.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Piilota radiokanavat</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Radiokanavat jätetään pois kanavaluettelosta.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Piilota salatut kanavat</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Vain tilauksella katsottavat kanavat jätetään pois kanavaluettelosta.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Näytä tekstitys</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Tekstitys näytetään, kun ohjelmassa on sellainen.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Ohjelmaoppaan kieli</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Ohjelmien nimet ja kuvaukset näytetään tällä kielellä, kun lähetys sisältää sen.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Äänen kieli</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>Ääniraita, joka soitetaan ensin, kun ohjelmassa on useita.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Tekstityksen kieli</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Tekstitys, joka näytetään ensin, kun ohjelmassa on useita.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Maa</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>Kanavahaku etsii tämän maan kanavat.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Lapsilukko</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Lukitsee ikärajan ylittävät ohjelmat.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Lapsilukko käytössä</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Ikärajan ylittävät ohjelmat kysyvät PIN-koodin.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Ikäraja</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Tälle iälle tai vanhemmille tarkoitetut ohjelmat lukitaan.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Asetuksia ei tallenneta</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Asetustiedostoa ei voi käyttää turvallisesti, joten siihen ei kosketa. Ohjelma käyttää oletusasetuksia, ja nyt tehdyt muutokset katoavat, kun ohjelma suljetaan.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Ei saatavilla</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Tämä toiminto ei ole käytettävissä</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Tätä toimintoa ei ole tässä versiossa.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Kanavahaku käynnistyy</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Vastaanotin valmistelee hakua. Odota hetki.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Kanavahaku</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Kanavia haetaan</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Ensimmäisiä kanavia etsitään…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Haku: %n% valmiina</numerusform>
            <numerusform>Haku: %n% valmiina</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n kanava löytyi</numerusform>
            <numerusform>%n kanavaa löytyi</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Kanavahaku valmis</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Löytyi %n kanava</numerusform>
            <numerusform>Löytyi %n kanavaa</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Kanavahaku epäonnistui</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Kanavia ei löytynyt. Tarkista antenni ja maa ja hae uudelleen.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Kanavahaku pysäytetty</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>Kanavahaku pysäytettiin ennen loppua.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Kanavahaku</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Peruutit kanavahaun. Käynnistä se uudelleen asetuksista.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Pysäytä</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Vastaanotin</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Vastaanotinta etsitään</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Liitä DVB-T-vastaanotin.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Vastaanotinta ei löytynyt. Liitä se uudelleen tai kokeile toista USB-porttia.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Vastaanotin</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Vastaanotin ei ole käytettävissä</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Vastaanotin irrotettiin. Liitä se uudelleen jatkaaksesi katselua.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Tallennin ilmoitti sisäisestä virheestä.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Tervetuloa</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV näyttää digitaalisia antennikanavia tietokoneellasi.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Vastaanottimesi</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Liitä DVB-T-vastaanotin ja sen antenni; se löytyy itsestään.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Kanavien haku</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Seuraavaksi valitset maasi, ja vastaanotettavat kanavat haetaan.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Television katselu</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Vie osoitin näytön yläreunaan avataksesi valikkopalkin.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Ohjelmaopas ja tallenteet</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>Ohjelmaopas näyttää, mitä tulee nyt ja myöhemmin; siitä voi tallentaa minkä tahansa ohjelman.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Maa</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Jatka</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Valitse maa, jossa olet.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>Täysi haku käy läpi kaikki taajuudet ja kestää kauemmin.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Liitä DVB-T-vastaanotin.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Toista</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Tauko</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Nimeä ei saatavilla</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Ohjelman nimeä ei saatavilla</translation>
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
            <numerusform>%n katselu</numerusform>
            <numerusform>%n katselua</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Kesto: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Kuvausta ei ole saatavilla</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Suosikiksi</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Poista suosikeista</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Tallenna</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Lopeta tallennus</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Peru ajastus</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Suosikki lisätty</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Löydät sen tästä lähtien suosikeistasi.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Suosikki poistettu</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Se ei ole enää suosikeissasi.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Suosikit</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Suosikkia ei voitu muuttaa</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Yritä myöhemmin uudelleen.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n suositus</numerusform>
            <numerusform>%n suositusta</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Ei signaalia</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Videot</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Videota ei ole valittu</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Valitse video luettelosta toistaaksesi sen.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Ohjelmistopäivitys</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Päivitys on saatavilla</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Ladataanko uusi versio nyt?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Lataa</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Päivitys on valmis</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Ohjelma suljetaan päivityksen asentamiseksi.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Asenna</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Päivitys epäonnistui</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Päivitystä ei voitu ladata.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Löytyi %n kanava</numerusform>
            <numerusform>Löytyi %n kanavaa</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Kanavia ei löytynyt.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Kanavahaku</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Kanavahaku valmis</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Kanava lukittu</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Lapsilukko estää tämän ohjelman.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Ei käytettävissä</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Tämä toiminto ei ole käytettävissä</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Ota vastaava palvelu käyttöön käyttääksesi tätä toimintoa.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Vastaanotin</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Vastaanotinta ei ole liitetty</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Liitä TV-vastaanotin katsoaksesi televisiota.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Tallennin ilmoitti sisäisestä virheestä.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Löytyi %n kanava</numerusform>
            <numerusform>Löytyi %n kanavaa</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Kanavia ei löytynyt.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Kanavahaku</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Kanavahaku valmis</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>Tallennus alkaa</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>Tallennus alkaa pian.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Tallennus aloitettu</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Ohjelmaa tallennetaan.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Tallennus valmis</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>Tallenne löytyy tallenteistasi.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Ajastettu tallennus poistettu</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Ohjelmaa ei tallenneta.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Muistutus</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 alkaa pian.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Ohjelmistopäivitys</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Päivitys on saatavilla</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Ladataanko uusi versio nyt?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Lataa</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Päivitys on valmis</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Ohjelma suljetaan päivityksen asentamiseksi.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Asenna</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Päivitys epäonnistui</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Päivitystä ei voitu ladata.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Akku vähissä</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Akun varaus %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Signaali</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Heikko signaali</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Siirrä antennia paremman kuvan saamiseksi.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Lapsilukon estämä</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Valitse päivä ja kellonaika</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Päivä</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Aika</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Nyt</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Ohjelmaopas</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Haku</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Osumat</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Kuvaus</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Vastaanotin löytyi</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Vastaanottimia löytyi</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Valitse</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Suosittele palvelussa</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Suosittelijat</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Takaisin</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter ei ole käytettävissä</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook ei ole käytettävissä</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn ei ole käytettävissä</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Kirjaudu napsauttamalla</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Ei kirjautunut</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 tarvitsee käyttöoikeuden</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Anna selaimen näyttämä koodi:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Suosittelu epäonnistui</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>Suositeltava sisältö ei ole enää saatavilla.</translation>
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
        <translation>Takaisin</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Suosittelijat</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Ohjelmistopäivitys</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Vastaanotin</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Verkkovastaanotin</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Valittu:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Kuvailutulkkaus</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Valittu:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Hae kanavat</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Anna PIN-koodi</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Lapsilukko käytössä</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Ikäraja</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Etsi ohjelman uudempaa versiota.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Etsitään päivitystä…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Uudempi versio on saatavilla.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Sinulla on uusin versio.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Päivityspalvelimeen ei saatu yhteyttä.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Lataus peruttiin.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Ladataan päivitystä</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Perutaan…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Lataus epäonnistui tai paketti ei läpäissyt tarkistusta.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Päivitys on valmis asennettavaksi.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Tarkista</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Lataa</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Asenna</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Vastaanottimet</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Löydetyt vastaanottimet</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Käytössä:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Päivitä</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Valitse</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP-osoite:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Portti:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Käytä</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Valitaan %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Vastaanotin asetettiin.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Vastaanotin valittiin. Käynnistä VemoMTV uudelleen.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Vastaanotinta ei voitu asettaa.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Vastaanottimet palautettiin. Käynnistä VemoMTV uudelleen.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Vastaanottimia ei voitu palauttaa.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Vastaanottimen näkemät verkot</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Vastaanottimeen asetetut verkot</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Vastaanotin</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Poista</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Yhdistä</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Unohda</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Verkon %1 avain</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Yhdistetään verkkoon %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Yhdistä tämä tietokone verkkoon %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>Vastaanottimen osoite asetettiin.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Vastaanottimen osoitetta ei voitu asettaa.</translation>
    </message>
</context>
</TS>
