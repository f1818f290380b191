<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>%n ora fa</numerusform>
            <numerusform>%n ore fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n download in corso</numerusform>
            <numerusform>%n download in corso</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n consiglio</numerusform>
            <numerusform>%n consigli</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Ricerca: %n% completata</numerusform>
            <numerusform>Ricerca: %n% completata</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canale trovato</numerusform>
            <numerusform>%n canali trovati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trovato %n canale</numerusform>
            <numerusform>Trovati %n canali</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Inizia tra %n giorno</numerusform>
            <numerusform>Inizia tra %n giorni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Inizia tra %n ora</numerusform>
            <numerusform>Inizia tra %n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Consigliato da %n amico</numerusform>
            <numerusform>Consigliato da %n amici</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Inizia tra %n minuto</numerusform>
            <numerusform>Inizia tra %n minuti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Consigliato da %n amico</numerusform>
            <numerusform>Consigliato da %n amici</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>%n ora fa</numerusform>
            <numerusform>%n ore fa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n consiglio</numerusform>
            <numerusform>%n consigli</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Ricerca: %n% completata</numerusform>
            <numerusform>Ricerca: %n% completata</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n canale trovato</numerusform>
            <numerusform>%n canali trovati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Trovato %n canale</numerusform>
            <numerusform>Trovati %n canali</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Inizia tra %n giorno</numerusform>
            <numerusform>Inizia tra %n giorni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Inizia tra %n ora</numerusform>
            <numerusform>Inizia tra %n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Inizia tra %n minuto</numerusform>
            <numerusform>Inizia tra %n minuti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Consigliato da %n amico</numerusform>
            <numerusform>Consigliato da %n amici</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Aggiungi playlist</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Nessun download in corso.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Non hai ancora preferiti.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Inizia a breve</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Accedi per vedere i consigli.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Contratto di licenza con l'utente finale</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>Informazioni su VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Schermata principale</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>I tuoi canali e le tue clip sono raccolti nella schermata principale.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Scorrimento</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Trascina o usa i tasti freccia per scorrere le righe.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Tieni premuto un elemento per spostarlo o rimuoverlo.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Catalogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>Il catalogo elenca le tue playlist per categoria.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Modifica del catalogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Qui puoi aggiungere, rinominare o rimuovere playlist.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Categorie</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Scegli una categoria per vederne le clip.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Digita qualche parola per trovare clip.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Salvare una ricerca</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Salva una ricerca come playlist per seguirla in seguito.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Gli extra mostrano di più su ciò che stai guardando.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Clip correlate</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Qui compaiono le clip correlate al programma.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Scheda informativa</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>La scheda mostra cosa va in onda ora e cosa segue.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Comandi del lettore</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Metti in pausa, scorri e regola il volume dalla barra dei comandi.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Barra delle clip</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>La barra delle clip mostra le altre clip della playlist.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Frequenza</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Canali trovati</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Ricerche video</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Le mie ricerche</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Televisione</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Personale</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Già consigliato</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Livello batteria</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Configurazione del ricevitore</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Servizio video</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Accedi al servizio video per vedere le tue playlist.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Video preferiti</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Novità dalle iscrizioni</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Catalogo</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Il mio VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Playlist preferite</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Cerca clip</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Cerca playlist</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Salva come playlist</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Aggiungi al jukebox</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Aggiungi al mio catalogo</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Salva questi risultati come playlist.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Riproduci questi risultati uno dopo l'altro.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Mostra questa ricerca nel tuo catalogo.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Nessun risultato.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Download non riuscito</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Nessun segnale</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Social network</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Servizi</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Tocca e tieni premuto</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Sfumature morbide</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Esci automaticamente</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Playlist preferite</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Messaggi brevi</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Impossibile verificare la presenza di aggiornamenti.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Software mancante</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Un componente non è installato</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Installa il componente mancante per usare questa funzione.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Aprire la pagina di download?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>La pagina si apre nel browser web.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Apri browser</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Accesso non effettuato</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Accedi prima di usare questa funzione.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Accesso non riuscito.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Rapida</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV porta la televisione digitale sul tuo computer.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Guarda, registra e trova i programmi in un unico posto.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licenza</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Note legali</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Nessuna sorgente televisiva disponibile.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Usa il lettore del servizio</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Tieni premuto per aprire il menu di un elemento.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Disegna sfumature morbide; disattiva sui computer lenti.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Riproduci le clip nel lettore del servizio video.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>Codice PIN</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Accedi per condividere ciò che guardi.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Digita il codice PIN mostrato dal servizio.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Esci dal servizio.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Esci alla chiusura del programma.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Televisione</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Cerca canali</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Cerca i canali che puoi ricevere.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Consigli</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Disponibile per il download</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Puoi aggiungere account in seguito nelle impostazioni.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>È disponibile un aggiornamento.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Ricerca già presente</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Questa ricerca è già salvata.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Configurazione di rete</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Configura</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Collega il ricevitore alla tua rete.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Premi il pulsante quando il ricevitore è pronto.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Ricerca nella rete</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Scegli una rete</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Scegli la rete a cui collegare il ricevitore.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Digita la password della rete</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Una ricerca dei canali sostituisce l'elenco dei canali attuale.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Le registrazioni in corso si interrompono durante la ricerca.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Mostra successivo</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Mostra attuale</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Mostra la barra dei canali</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Mostra la barra delle viste</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Social media</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>consiglia</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>dal canale</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>la clip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>tramite</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Fornitori</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Programmi preferiti</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Registrazioni preferite</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Correlati</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Nessun contenuto correlato trovato.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Ricerca in corso...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Gio</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Aggiornamento della guida ai programmi...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Registrato il</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Nessuna registrazione.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Programmato</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Nessuna selezione.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Appena trovato</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Ricevitore collegato</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Sono in corso delle registrazioni.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Sta iniziando un programma preferito.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Torna a VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Caricamento delle clip...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Nessuna clip.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Impossibile caricare le clip.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Accendi il ricevitore.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Premi il tasto Home.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Seleziona la rete.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Torna a VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Scorri lateralmente per cambiare canale.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Apri la barra dei canali per scegliere un canale.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Apri la scheda per vedere cosa offre il programma.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>La guida ai programmi mostra cosa va in onda.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Spostati nella guida con i tasti freccia.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Comandi</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>È stato trovato un ricevitore nella rete. Usarlo?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Ricevitore televisivo trovato</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Rimuovere questa rete?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Reti conosciute</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Reti trovate</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Digita la password della rete.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Connessione alla rete...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Attendi il collegamento alla rete.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Reti disponibili</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Configurazione wireless</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Ricerca delle reti...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Scegli il ricevitore</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Sei sicuro?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Nessuna connessione a Internet.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Accesso effettuato come</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Mostra canale</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Nascondi canale</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Canali visibili</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Canali nascosti</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Configurazione del ricevitore</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Ordine dei canali</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Usa la batteria del dispositivo</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Usa il connettore dock</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Nascondi i canali radio</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Nascondi i canali protetti</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Opzioni della guida</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Seleziona il tuo paese</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Non c'è più spazio per le registrazioni.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Memoria piena</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Nessuna clip correlata.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Troppi consigli: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Caricamento dei consigli da %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Invio dell'e-mail non riuscito.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Invio dell'e-mail...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>L'indirizzo e-mail non è valido.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Sei già uscito.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Uscita da %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Accesso a %1 già effettuato</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Accesso a %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Accesso a %1 effettuato come %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Uscita da %1 non riuscita: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Uscito da %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Impossibile aprire %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Impossibile caricare la playlist %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Nessun social network selezionato.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Il social network selezionato non è disponibile.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Nessun social network disponibile.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Playlist creata.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Aggiornamento del catalogo...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 consiglia %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 consiglia: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 consiglia %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Correlati su %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Consiglia a</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV è collegato al ricevitore.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Ricerca dei canali</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Ricerca dei canali: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Ricerca dei canali completata</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Connessione al ricevitore...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>La modalità rete è attiva</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Schermo troppo piccolo</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Queste dimensioni dello schermo non sono supportate</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Usa uno schermo di almeno 1024 × 600 pixel.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Spiacenti, si è verificato un errore.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Aggiornamento del ricevitore</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Non scollegare il ricevitore durante l'aggiornamento.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Aggiornamento del ricevitore non riuscito</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Scollega il ricevitore, ricollegalo e riprova.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Aggiornare il ricevitore?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>È disponibile un software più recente per il ricevitore. Installarlo ora?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Ricevitore sconosciuto</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Questo ricevitore non è supportato.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Nessuna connessione</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Impossibile raggiungere il ricevitore.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Elimina l'elenco dei canali precedente durante la ricerca</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Controlla la riproduzione dalla vista degli extra.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Riproduzione negli extra</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Scegli il ricevitore</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Scegli il ricevitore da usare in questa rete.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Motori</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Commedia</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Fumetti</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Istruzione</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Sport estremi</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Moda</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Bambini</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Notizie</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Scienza e natura</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Spettacoli</translation>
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
            <numerusform>%n giorno</numerusform>
            <numerusform>%n giorni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n ora</numerusform>
            <numerusform>%n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minuti</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Inizia tra </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Terminato</translation>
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
        <translation>Sono in corso delle registrazioni. Vuoi uscire?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Le seguenti registrazioni verranno interrotte:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Le impostazioni non verranno salvate</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Impossibile scrivere nella cartella dei dati.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Puoi guardare la televisione, ma le impostazioni, i canali e le registrazioni andranno persi alla chiusura del programma.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Sempre in primo piano</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Catalogo</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>Guida TV</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Consiglia</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Cerca canali</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Elenco</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Scegli ora</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Ferma registrazione</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Risultati</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Programmate</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Riavvolgi</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Annulla timer</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Catalogo video</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Elenco</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Anteprima</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Ricerca</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Registrazioni programmate</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Elenco</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Nessuna registrazione.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Tutte le programmazioni</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Questa settimana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Una settimana fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Due settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Tre settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Quattro settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Cinque settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Meno recenti</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Tutte le registrazioni</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Tutte le programmazioni</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Questa settimana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Una settimana fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Due settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Tre settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Quattro settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Cinque settimane fa</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Meno recenti</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Tutte le registrazioni</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloccato dal controllo parentale</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Tocca per caricare altri clip</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Tutti i clip sono stati scaricati</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Impossibile programmare la registrazione</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Si possono registrare solo programmi.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Impossibile rimuovere la registrazione programmata</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>La registrazione programmata non è stata trovata.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Impossibile eliminare la registrazione</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>La registrazione non è stata trovata.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Registrazione interrotta: il disco è pieno</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Lo spazio libero sul disco non è sufficiente.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Un'altra registrazione è già programmata alla stessa ora.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>L'orario della registrazione non è valido.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Impossibile avviare il registratore.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Il registratore ha segnalato un errore interno.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Accesso richiesto %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Inserisci il codice mostrato nel browser:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>è stato consigliato.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Consiglio non riuscito</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Il servizio non è pronto.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Non c'è nulla da consigliare.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Consigliati</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Ultima ricerca</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Video correlati</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Informazioni sul programma</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Informazioni sul clip</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Video correlati</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Nessun dato disponibile.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Durata: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Impossibile programmare la registrazione</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Si possono registrare solo programmi.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Questa funzione non è disponibile</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configura il servizio corrispondente per usare questa funzione.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Promemoria</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 inizia a breve.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Contratto di licenza</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Rifiuta</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Accetta</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Istruzioni</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continua</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Ricevitore di rete</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Accendi il ricevitore di rete.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Collega questo computer alla rete wireless del ricevitore.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Torna a VemoMTV: troverà il ricevitore da solo.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Connessione al ricevitore riuscita!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>Informazioni su VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continua</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Televisione</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Lingua dell'interfaccia</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>La lingua di menu e messaggi.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Grafica fluida</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Disegna i menu con trasparenze e animazioni. Disattivala sui computer lenti.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Nascondi i canali radio</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>I canali radio non compaiono nell'elenco dei canali.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Nascondi i canali criptati</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>I canali visibili solo in abbonamento non compaiono nell'elenco dei canali.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Mostra i sottotitoli</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>I sottotitoli vengono mostrati quando il programma li prevede.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Lingua della guida ai programmi</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Titoli e descrizioni dei programmi sono mostrati in questa lingua quando l'emittente la trasmette.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Lingua dell'audio</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>La traccia audio riprodotta per prima quando il programma ne ha più di una.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Lingua dei sottotitoli</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>I sottotitoli mostrati per primi quando il programma ne ha più di uno.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Paese</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>La ricerca dei canali cerca i canali di questo paese.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Controllo parentale</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Blocca i programmi oltre un limite di età.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Controllo parentale attivo</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>I programmi oltre il limite di età chiedono il PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Limite di età</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>I programmi vietati sotto questa età vengono bloccati.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Le impostazioni non verranno conservate</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Il file delle impostazioni non può essere usato in modo sicuro, quindi viene lasciato com&apos;è. Il programma usa le impostazioni predefinite e le modifiche fatte ora andranno perse alla chiusura.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Questa funzione non è disponibile</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Questa funzione non è presente in questa versione.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Avvio della ricerca canali</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Il ricevitore sta preparando la ricerca. Attendere prego.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Ricerca canali</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Ricerca dei canali in corso</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Ricerca dei primi canali…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Ricerca: %n% completata</numerusform>
            <numerusform>Ricerca: %n% completata</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canale trovato</numerusform>
            <numerusform>%n canali trovati</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Ricerca canali completata</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trovato %n canale</numerusform>
            <numerusform>Trovati %n canali</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Ricerca canali non riuscita</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nessun canale trovato. Controllare l'antenna e il paese, poi cercare di nuovo.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Ricerca canali interrotta</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>La ricerca canali è stata interrotta prima della fine.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Ricerca canali</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Hai annullato la ricerca canali. Riavviala dalle impostazioni.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Ricevitore</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Ricerca del ricevitore</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Collegare il ricevitore DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Nessun ricevitore trovato. Ricollegarlo o provare un'altra porta USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Ricevitore</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Il ricevitore non è disponibile</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Il ricevitore è stato scollegato. Ricollegarlo per continuare a guardare.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Il registratore ha segnalato un errore interno.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV mostra la televisione digitale terrestre sul tuo computer.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Il tuo ricevitore</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Collega il ricevitore DVB-T e la sua antenna; viene rilevato da solo.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Trovare i canali</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Poi scegli il tuo paese e vengono cercati i canali ricevibili.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Guardare la TV</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Porta il puntatore in cima allo schermo per aprire la barra dei menu.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Guida e registrazioni</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>La guida mostra cosa va in onda ora e dopo; da lì puoi registrare qualsiasi programma.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Paese</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Scegli il paese in cui ti trovi.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>La ricerca completa prova tutte le frequenze e richiede più tempo.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Collegare il ricevitore DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Nome non disponibile</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Nome del programma non disponibile</translation>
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
            <numerusform>%n visualizzazione</numerusform>
            <numerusform>%n visualizzazioni</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Durata: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Nessuna descrizione disponibile</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Preferito</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Rimuovi preferito</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Ferma registrazione</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Annulla timer</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Preferito aggiunto</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Da ora lo trovi tra i tuoi preferiti.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Preferito rimosso</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Non è più tra i tuoi preferiti.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Impossibile modificare il preferito</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Riprova più tardi.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n consiglio</numerusform>
            <numerusform>%n consigli</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Nessun segnale</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Nessun video selezionato</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Scegli un video dall'elenco per riprodurlo.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>È disponibile un aggiornamento</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Scaricare ora la nuova versione?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>L'aggiornamento è pronto</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Il programma si chiude per installare l'aggiornamento.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Impossibile scaricare l'aggiornamento.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trovato %n canale</numerusform>
            <numerusform>Trovati %n canali</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nessun canale trovato.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Ricerca canali</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Ricerca canali completata</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Canale bloccato</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Il controllo genitori blocca questo programma.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Questa funzione non è disponibile</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configura il servizio corrispondente per usare questa funzione.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Ricevitore</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Ricevitore non collegato</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Collega il ricevitore TV per guardare la televisione.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Il registratore ha segnalato un errore interno.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trovato %n canale</numerusform>
            <numerusform>Trovati %n canali</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nessun canale trovato.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Ricerca canali</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Ricerca canali completata</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>La registrazione inizia</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>La registrazione sta per iniziare.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Registrazione avviata</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Il programma è in registrazione.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Registrazione terminata</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>La registrazione si trova tra le tue registrazioni.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Registrazione programmata rimossa</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Il programma non verrà registrato.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Promemoria</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 inizia a breve.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>È disponibile un aggiornamento</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Scaricare ora la nuova versione?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>L'aggiornamento è pronto</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Il programma si chiude per installare l'aggiornamento.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aggiornamento non riuscito</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Impossibile scaricare l'aggiornamento.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Batteria scarica</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Livello batteria %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Segnale</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Segnale debole</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Sposta l'antenna per un'immagine migliore.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloccato dal controllo genitori</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Scegli un giorno e un orario</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Adesso</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Guida TV</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Risultati</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Elenco</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descrizione</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Ricevitore trovato</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Ricevitori trovati</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Consiglia tramite</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Consigliato da</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter non è disponibile</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook non è disponibile</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn non è disponibile</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Fai clic per accedere</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Accesso non effettuato</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 richiede l’accesso</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Inserisci il codice mostrato dal browser:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Consiglio non riuscito</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>Ciò che volevi consigliare non è più disponibile.</translation>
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
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Consigliato da</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Ricevitore</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Ricevitore di rete</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selezionato:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodescrizione</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selezionato:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Cerca canali</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Inserisci il PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Controllo genitori attivo</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Limite di età</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Cerca una versione più recente del programma.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Ricerca di un aggiornamento…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>È disponibile una versione più recente.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Hai la versione più recente.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Impossibile raggiungere il server degli aggiornamenti.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Il download è stato annullato.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Download dell&apos;aggiornamento</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Annullamento…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Il download non è riuscito o il pacchetto non ha superato il controllo.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>L&apos;aggiornamento è pronto per l&apos;installazione.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Controlla</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installa</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Ricevitori</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Ricevitori trovati</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>In uso:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>Indirizzo IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Selezione di %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Il ricevitore è stato impostato.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Il ricevitore è stato selezionato. Riavvia VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Impossibile impostare il ricevitore.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>I ricevitori sono stati ripristinati. Riavvia VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Impossibile ripristinare i ricevitori.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Reti viste dal ricevitore</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Reti configurate nel ricevitore</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Ricevitore</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Dimentica</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Chiave della rete %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Connessione a %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Collega questo computer a %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>L&apos;indirizzo del ricevitore è stato impostato.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Impossibile impostare l&apos;indirizzo del ricevitore.</translation>
    </message>
</context>
</TS>
