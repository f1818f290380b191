<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>%n godzinę temu</numerusform>
            <numerusform>%n godziny temu</numerusform>
            <numerusform>%n godzin temu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n pobieranie w toku</numerusform>
            <numerusform>%n pobierania w toku</numerusform>
            <numerusform>%n pobierań w toku</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n rekomendacja</numerusform>
            <numerusform>%n rekomendacje</numerusform>
            <numerusform>%n rekomendacji</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n znaleziony kanał</numerusform>
            <numerusform>%n znalezione kanały</numerusform>
            <numerusform>%n znalezionych kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Znaleziono %n kanał</numerusform>
            <numerusform>Znaleziono %n kanały</numerusform>
            <numerusform>Znaleziono %n kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Początek za %n dzień</numerusform>
            <numerusform>Początek za %n dni</numerusform>
            <numerusform>Początek za %n dni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Początek za %n godzinę</numerusform>
            <numerusform>Początek za %n godziny</numerusform>
            <numerusform>Początek za %n godzin</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Polecane przez %n znajomego</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Początek za %n minutę</numerusform>
            <numerusform>Początek za %n minuty</numerusform>
            <numerusform>Początek za %n minut</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Polecane przez %n znajomego</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>%n godzinę temu</numerusform>
            <numerusform>%n godziny temu</numerusform>
            <numerusform>%n godzin temu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n rekomendacja</numerusform>
            <numerusform>%n rekomendacje</numerusform>
            <numerusform>%n rekomendacji</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n znaleziony kanał</numerusform>
            <numerusform>%n znalezione kanały</numerusform>
            <numerusform>%n znalezionych kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Znaleziono %n kanał</numerusform>
            <numerusform>Znaleziono %n kanały</numerusform>
            <numerusform>Znaleziono %n kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Początek za %n dzień</numerusform>
            <numerusform>Początek za %n dni</numerusform>
            <numerusform>Początek za %n dni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Początek za %n godzinę</numerusform>
            <numerusform>Początek za %n godziny</numerusform>
            <numerusform>Początek za %n godzin</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Początek za %n minutę</numerusform>
            <numerusform>Początek za %n minuty</numerusform>
            <numerusform>Początek za %n minut</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Polecane przez %n znajomego</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
            <numerusform>Polecane przez %n znajomych</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Dodaj playlisty</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Nic nie jest pobierane.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Nie masz jeszcze ulubionych.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Wkrótce się zacznie</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Zaloguj się, aby zobaczyć rekomendacje.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Umowa licencyjna użytkownika końcowego</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>O programie VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Ekran główny</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Twoje kanały i klipy są zebrane na ekranie głównym.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Przewijanie</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Przeciągnij lub użyj klawiszy strzałek, aby poruszać się po wierszach.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Naciśnij i przytrzymaj element, aby go przenieść lub usunąć.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>Katalog pokazuje Twoje playlisty według kategorii.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Edycja katalogu</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Tutaj możesz dodawać, zmieniać nazwy i usuwać playlisty.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Wybierz kategorię, aby zobaczyć jej klipy.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Wyszukiwanie</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Wpisz kilka słów, aby znaleźć klipy.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Zapisywanie wyszukiwania</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Zapisz wyszukiwanie jako playlistę, aby śledzić je później.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Dodatki</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Dodatki pokazują więcej o tym, co oglądasz.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Powiązane klipy</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Tutaj pojawiają się klipy powiązane z programem.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Karta informacyjna</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>Karta pokazuje, co jest teraz emitowane i co będzie dalej.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Sterowanie odtwarzaczem</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Wstrzymuj, przewijaj i zmieniaj głośność za pomocą paska sterowania.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Pasek klipów</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>Pasek klipów pokazuje pozostałe klipy z playlisty.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Konta</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Częstotliwość</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Znalezione kanały</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Wyszukiwania wideo</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Moje wyszukiwania</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Telewizja</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Osobiste</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Już polecone</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Poziom baterii</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Konfiguracja odbiornika</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Serwis wideo</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Zaloguj się do serwisu wideo, aby zobaczyć własne playlisty.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Ulubione wideo</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Nowości z subskrypcji</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Moje VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Ulubione playlisty</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Klipy</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Szukaj klipów</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Szukaj playlist</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Nowe</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Zapisz jako playlistę</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Dodaj do szafy grającej</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Dodaj do mojego katalogu</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Zachowaj te wyniki jako playlistę.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Odtwarzaj te wyniki po kolei.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Pokaż to wyszukiwanie w swoim katalogu.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Niczego nie znaleziono.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Pobieranie nie powiodło się</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Brak sygnału</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Społeczność</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Usługi</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Playlisty</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Pobrane</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Dotknij i przytrzymaj</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Płynne gradienty</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Wyloguj się</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Wylogowuj automatycznie</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Ulubione playlisty</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Krótkie wiadomości</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Nie można sprawdzić aktualizacji.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Brak oprogramowania</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Składnik nie jest zainstalowany</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Zainstaluj brakujący składnik, aby korzystać z tej funkcji.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Otworzyć stronę pobierania?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>Strona otworzy się w przeglądarce internetowej.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Otwórz przeglądarkę</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Nie zalogowano</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Najpierw zaloguj się, aby korzystać z tej funkcji.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Zaloguj się</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Logowanie nie powiodło się.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Szybkie</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Ręczne</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV przenosi telewizję cyfrową na Twój komputer.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Oglądaj, nagrywaj i wyszukuj programy w jednym miejscu.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licencja</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Informacje prawne</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Brak dostępnego źródła telewizji.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Używaj odtwarzacza serwisu</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Naciśnij i przytrzymaj, aby otworzyć menu elementu.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Rysuj płynne gradienty; wyłącz na wolnych komputerach.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Odtwarzaj klipy w odtwarzaczu serwisu wideo.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>Kod PIN</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Zaloguj się, aby udostępniać to, co oglądasz.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Wpisz kod PIN wyświetlony przez serwis.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Wyloguj się z serwisu.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Wyloguj się po zamknięciu programu.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Telewizja</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Wyszukaj kanały</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Wyszukaj kanały, które możesz odbierać.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Rekomendacje</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Do pobrania</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Konta możesz dodać później w ustawieniach.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Dostępna jest aktualizacja.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Wyszukiwanie już istnieje</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>To wyszukiwanie jest już zapisane.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Konfiguracja sieci</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Skonfiguruj</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Podłącz odbiornik do swojej sieci.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Naciśnij przycisk, gdy odbiornik będzie gotowy.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Przeszukiwanie sieci</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Wybierz sieć</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Wybierz sieć, z którą ma się połączyć odbiornik.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Wpisz hasło sieci</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Wyszukiwanie kanałów zastąpi bieżącą listę kanałów.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Trwające nagrania zostaną przerwane na czas wyszukiwania.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Pokaż następny</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Pokaż bieżący</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Pokaż pasek kanałów</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Pokaż pasek widoków</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Media społecznościowe</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>poleca</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>z kanału</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>klip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>przez</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Dostawcy</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Ulubione programy</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Ulubione nagrania</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Powiązane</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Nie znaleziono niczego powiązanego.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Wyszukiwanie...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Niedziela</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Nd</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Pn</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Wt</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Śr</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Cz</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sb</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Styczeń</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Luty</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Marzec</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Kwiecień</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Czerwiec</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Lipiec</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Sierpień</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Wrzesień</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Październik</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Grudzień</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Aktualizowanie przewodnika po programach...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Nagrano</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Brak nagrań.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Zaplanowane</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Nic nie wybrano.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Właśnie znalezione</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Odbiornik połączony</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Trwają nagrania.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Zaczyna się ulubiony program.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Wróć do VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Wczytywanie klipów...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Brak klipów.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Nie można wczytać klipów.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Włącz odbiornik.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Naciśnij klawisz Home.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Wybierz sieć.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Wróć do VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Przesuń palcem w bok, aby zmienić kanał.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Otwórz pasek kanałów, aby wybrać kanał.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Otwórz kartę, aby zobaczyć, co oferuje program.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>Przewodnik po programach pokazuje, co jest emitowane.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Poruszaj się po przewodniku klawiszami strzałek.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Sterowanie</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>W sieci znaleziono odbiornik. Czy go użyć?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Znaleziono odbiornik telewizyjny</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Usunąć tę sieć?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Znane sieci</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Znalezione sieci</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Wpisz hasło sieci.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Łączenie z siecią...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Zaczekaj na połączenie z siecią.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Dostępne sieci</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Konfiguracja sieci bezprzewodowej</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Wyszukiwanie sieci...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Wybierz odbiornik</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Czy na pewno?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Brak połączenia z internetem.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Zalogowano jako</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Pokaż kanał</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Ukryj kanał</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Widoczne kanały</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Ukryte kanały</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Konfiguracja odbiornika</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Kolejność kanałów</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Używaj baterii urządzenia</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Używaj złącza stacji dokującej</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Ukryj stacje radiowe</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Ukryj kanały chronione</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Opcje przewodnika</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Wybierz swój kraj</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Brak miejsca na nagrania.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Pamięć pełna</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Brak powiązanych klipów.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Zbyt wiele rekomendacji: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Wczytywanie rekomendacji z %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Nie udało się wysłać e-maila.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Wysyłanie e-maila...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>Adres e-mail jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Już wylogowano.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Wylogowywanie z %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Już zalogowano do %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Logowanie do %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Zalogowano do %1 jako %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Wylogowanie z %1 nie powiodło się: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Wylogowano z %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Nie można otworzyć %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Nie można wczytać playlisty %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Nie wybrano serwisu społecznościowego.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Wybrany serwis społecznościowy jest niedostępny.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Brak dostępnego serwisu społecznościowego.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Utworzono playlistę.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Odświeżanie katalogu...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 poleca %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 poleca: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 poleca %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Powiązane w %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Niedostępne</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Poleć</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV jest połączony z odbiornikiem.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Wyszukiwanie kanałów: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Wyszukiwanie kanałów zakończone</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Łączenie z odbiornikiem...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Tryb sieciowy jest włączony</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Ekran jest za mały</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Ten rozmiar ekranu nie jest obsługiwany</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Użyj ekranu o rozdzielczości co najmniej 1024 × 600 pikseli.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Przepraszamy, coś poszło nie tak.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Aktualizowanie odbiornika</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Nie odłączaj odbiornika podczas aktualizacji.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Aktualizacja odbiornika nie powiodła się</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Odłącz odbiornik, podłącz go ponownie i spróbuj jeszcze raz.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Zaktualizować odbiornik?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Dostępne jest nowsze oprogramowanie odbiornika. Zainstalować je teraz?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Nieznany odbiornik</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Ten odbiornik nie jest obsługiwany.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Brak połączenia</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Nie można połączyć się z odbiornikiem.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Usuwaj starą listę kanałów podczas wyszukiwania</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Steruj odtwarzaniem z widoku dodatków.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Odtwarzanie w dodatkach</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Wybierz odbiornik</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Wybierz odbiornik, który ma być używany w tej sieci.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Motoryzacja</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Komedia</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Komiksy</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Edukacja</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Sporty ekstremalne</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Moda</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Dzieci</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Wiadomości</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Nauka i przyroda</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Rozrywka</translation>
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
            <numerusform>%n dzień</numerusform>
            <numerusform>%n dni</numerusform>
            <numerusform>%n dni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n godzina</numerusform>
            <numerusform>%n godziny</numerusform>
            <numerusform>%n godzin</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minuty</numerusform>
            <numerusform>%n minut</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Do rozpoczęcia: </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Zakończony</translation>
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
        <translation>Trwają nagrania. Czy chcesz zakończyć program?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Następujące nagrania zostaną zatrzymane:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Ustawienia nie zostaną zapisane</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Nie można zapisywać w folderze danych.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Możesz oglądać telewizję, ale ustawienia, kanały i nagrania zostaną utracone po zamknięciu programu.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Zawsze na wierzchu</translation>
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
        <translation>Anuluj</translation>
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
        <translation>Program TV</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Wyjdź</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Dodatki</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Poleć</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Szukaj kanałów</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Okno</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Wybierz czas</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Nagraj</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Zatrzymaj nagrywanie</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Nagrania</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Poprzedni</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Następny</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Wyniki</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Zaplanowane</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Do przodu</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Do tyłu</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Anuluj nagranie</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Katalog wideo</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Podgląd</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Wyszukiwanie</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Nagrania</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Zaplanowane nagrania</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Brak nagrań.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Jutro</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Niedziela</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Wszystkie zaplanowane</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Ten tydzień</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Tydzień temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Dwa tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Trzy tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Cztery tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Pięć tygodni temu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Styczeń</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Luty</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Kwiecień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Czerwiec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Lipiec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Sierpień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Wrzesień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Październik</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Grudzień</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Starsze</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Wszystkie nagrania</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Jutro</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Niedziela</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Wszystkie zaplanowane</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Ten tydzień</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Tydzień temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Dwa tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Trzy tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Cztery tygodnie temu</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Pięć tygodni temu</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Styczeń</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Luty</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Kwiecień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Czerwiec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Lipiec</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Sierpień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Wrzesień</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Październik</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Grudzień</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Starsze</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Wszystkie nagrania</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Zablokowane przez kontrolę rodzicielską</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Dotknij, aby wczytać więcej klipów</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Pobrano wszystkie klipy</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Nie można zaplanować nagrania</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Nagrywać można tylko programy.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Nie można usunąć zaplanowanego nagrania</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>Nie znaleziono zaplanowanego nagrania.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Nie można usunąć nagrania</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>Nie znaleziono nagrania.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Nagrywanie przerwane: dysk jest pełny</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Brak wystarczającej ilości wolnego miejsca na dysku.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Na ten sam czas zaplanowano już inne nagranie.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>Czas nagrania jest nieprawidłowy.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Nie można uruchomić nagrywarki.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Nagrywarka zgłosiła błąd wewnętrzny.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Wymagany dostęp %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Wpisz kod wyświetlony w przeglądarce:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>został polecony.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Polecenie nie powiodło się</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Usługa nie jest gotowa.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Nie ma czego polecić.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Polecane</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Ostatnie wyszukiwanie</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Podobne filmy</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Informacje o programie</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Informacje o klipie</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Podobne filmy</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Brak danych.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Czas trwania: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Nie można zaplanować nagrania</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Nagrywać można tylko programy.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Niedostępne</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Ta funkcja jest niedostępna</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Skonfiguruj odpowiednią usługę, aby korzystać z tej funkcji.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Przypomnienie</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 wkrótce się zacznie.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Umowa licencyjna</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Akceptuję</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Instrukcja</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Dalej</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Odbiornik sieciowy</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Włącz odbiornik sieciowy.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Połącz ten komputer z siecią bezprzewodową odbiornika.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Wróć do VemoMTV: sam znajdzie odbiornik.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Połączono z odbiornikiem!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>O programie VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Dalej</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Telewizja</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Język interfejsu</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>Język menu i komunikatów.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Płynna grafika</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Rysuje menu z przezroczystością i animacjami. Wyłącz na wolnych komputerach.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Ukryj stacje radiowe</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Stacje radiowe nie pojawiają się na liście kanałów.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Ukryj kanały kodowane</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Kanały dostępne tylko w abonamencie nie pojawiają się na liście kanałów.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Pokaż napisy</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Napisy są wyświetlane, gdy program je zawiera.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Język przewodnika po programach</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Tytuły i opisy programów są wyświetlane w tym języku, jeśli nadawca go przesyła.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Język dźwięku</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>Ścieżka dźwiękowa odtwarzana jako pierwsza, gdy program ma ich kilka.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Język napisów</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Napisy wyświetlane jako pierwsze, gdy program ma ich kilka.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Kraj</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>Wyszukiwanie kanałów szuka kanałów tego kraju.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Kontrola rodzicielska</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Blokuje programy powyżej granicy wieku.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Kontrola rodzicielska włączona</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Programy powyżej granicy wieku wymagają kodu PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Granica wieku</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Programy dla tego wieku i starszych są blokowane.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Ustawienia nie zostaną zachowane</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Pliku ustawień nie można bezpiecznie użyć, więc pozostaje bez zmian. Program działa na ustawieniach domyślnych, a wprowadzone teraz zmiany zostaną utracone po jego zamknięciu.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Niedostępne</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Ta funkcja jest niedostępna</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Ta funkcja nie jest dostępna w tej wersji.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Uruchamianie wyszukiwania kanałów</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Odbiornik przygotowuje wyszukiwanie. Proszę czekać.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Trwa wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Szukanie pierwszych kanałów…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
            <numerusform>Wyszukiwanie: ukończono %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n znaleziony kanał</numerusform>
            <numerusform>%n znalezione kanały</numerusform>
            <numerusform>%n znalezionych kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Wyszukiwanie kanałów zakończone</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Znaleziono %n kanał</numerusform>
            <numerusform>Znaleziono %n kanały</numerusform>
            <numerusform>Znaleziono %n kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Wyszukiwanie kanałów nie powiodło się</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nie znaleziono kanałów. Sprawdź antenę i kraj, a następnie wyszukaj ponownie.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Wyszukiwanie kanałów zatrzymane</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>Wyszukiwanie kanałów zatrzymano przed końcem.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Anulowano wyszukiwanie kanałów. Uruchom je ponownie w ustawieniach.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Odbiornik</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Szukanie odbiornika</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Podłącz odbiornik DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Nie znaleziono odbiornika. Podłącz go ponownie lub użyj innego portu USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Odbiornik</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Odbiornik jest niedostępny</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Odbiornik został odłączony. Podłącz go ponownie, aby oglądać dalej.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Nagrywarka zgłosiła błąd wewnętrzny.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Witamy</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV wyświetla naziemną telewizję cyfrową na komputerze.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Twój odbiornik</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Podłącz odbiornik DVB-T i antenę; zostanie wykryty samodzielnie.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Następnie wybierasz kraj i wyszukiwane są dostępne kanały.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Oglądanie telewizji</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Przesuń wskaźnik do górnej krawędzi ekranu, aby otworzyć pasek menu.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Przewodnik i nagrania</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>Przewodnik pokazuje, co jest teraz i później; z niego można nagrać każdy program.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Kraj</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Wybierz kraj, w którym jesteś.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>Pełne wyszukiwanie sprawdza wszystkie częstotliwości i trwa dłużej.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Podłącz odbiornik DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Nazwa niedostępna</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Nazwa programu niedostępna</translation>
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
            <numerusform>%n wyświetlenie</numerusform>
            <numerusform>%n wyświetlenia</numerusform>
            <numerusform>%n wyświetleń</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Czas trwania: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Brak opisu</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Do ulubionych</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Usuń z ulubionych</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Nagraj</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Zatrzymaj nagrywanie</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Anuluj nagranie</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Dodano do ulubionych</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Od teraz znajdziesz to w ulubionych.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Usunięto z ulubionych</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Nie ma tego już w ulubionych.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Nie udało się zmienić ulubionych</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Spróbuj ponownie później.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n polecenie</numerusform>
            <numerusform>%n polecenia</numerusform>
            <numerusform>%n poleceń</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Brak sygnału</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Filmy</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Nie wybrano filmu</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Wybierz film z listy, aby go odtworzyć.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Dostępna jest aktualizacja</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Pobrać teraz nową wersję?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Aktualizacja jest gotowa</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Program zostanie zamknięty, aby zainstalować aktualizację.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Zainstaluj</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aktualizacja nie powiodła się</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Nie udało się pobrać aktualizacji.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Znaleziono %n kanał</numerusform>
            <numerusform>Znaleziono %n kanały</numerusform>
            <numerusform>Znaleziono %n kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nie znaleziono kanałów.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Wyszukiwanie kanałów zakończone</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Kanał zablokowany</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Kontrola rodzicielska blokuje ten program.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Niedostępne</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Ta funkcja jest niedostępna</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Skonfiguruj odpowiednią usługę, aby korzystać z tej funkcji.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Odbiornik</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Odbiornik nie jest podłączony</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Podłącz odbiornik TV, aby oglądać telewizję.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Nagrywarka zgłosiła błąd wewnętrzny.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Znaleziono %n kanał</numerusform>
            <numerusform>Znaleziono %n kanały</numerusform>
            <numerusform>Znaleziono %n kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nie znaleziono kanałów.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Wyszukiwanie kanałów</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Wyszukiwanie kanałów zakończone</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>Nagrywanie się zaczyna</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>Nagrywanie zaraz się rozpocznie.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Nagrywanie rozpoczęte</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Program jest nagrywany.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Nagrywanie zakończone</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>Nagranie znajduje się w Twoich nagraniach.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Zaplanowane nagranie usunięte</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Program nie zostanie nagrany.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Przypomnienie</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 wkrótce się zacznie.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Dostępna jest aktualizacja</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Pobrać teraz nową wersję?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Aktualizacja jest gotowa</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Program zostanie zamknięty, aby zainstalować aktualizację.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Zainstaluj</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Aktualizacja nie powiodła się</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Nie udało się pobrać aktualizacji.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Bateria</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Niski poziom baterii</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Poziom baterii %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Słaby sygnał</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Przesuń antenę, aby poprawić obraz.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Zablokowane przez kontrolę rodzicielską</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Wybierz dzień i godzinę</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Dzień</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Godzina</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Teraz</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Przewodnik po programach</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Wyniki</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Opis</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Znaleziono odbiornik</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Znaleziono odbiorniki</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Poleć przez</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Polecane przez</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter jest niedostępny</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook jest niedostępny</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn jest niedostępny</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Kliknij, aby się zalogować</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Niezalogowany</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 wymaga dostępu</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Wpisz kod z przeglądarki:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Polecenie nie powiodło się</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>To, co chciałeś polecić, nie jest już dostępne.</translation>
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
        <translation>Wstecz</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Polecane przez</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Odbiornik</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Odbiornik sieciowy</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Wybrano:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodeskrypcja</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Wybrano:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Wyszukaj kanały</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Wpisz PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Kontrola rodzicielska włączona</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Limit wieku</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Sprawdź, czy jest nowsza wersja programu.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Szukanie aktualizacji…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Dostępna jest nowsza wersja.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Masz najnowszą wersję.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Nie udało się połączyć z serwerem aktualizacji.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Pobieranie zostało anulowane.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Pobieranie aktualizacji</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Anulowanie…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Pobieranie nie powiodło się lub pakiet nie przeszedł weryfikacji.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Aktualizacja jest gotowa do instalacji.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Sprawdź</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Zainstaluj</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Odbiorniki</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Znalezione odbiorniki</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>W użyciu:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>Adres IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Numer portu:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Wybieranie %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Odbiornik został ustawiony.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Wybrano odbiornik. Uruchom ponownie VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Nie udało się ustawić odbiornika.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Przywrócono odbiorniki. Uruchom ponownie VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Nie udało się przywrócić odbiorników.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Sieci widoczne dla odbiornika</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Sieci skonfigurowane w odbiorniku</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Odbiornik</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Zapomnij</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Klucz sieci %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Łączenie z %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Połącz ten komputer z %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>Ustawiono adres odbiornika.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Nie udało się ustawić adresu odbiornika.</translation>
    </message>
</context>
</TS>
