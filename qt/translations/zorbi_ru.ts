<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>%n час назад</numerusform>
            <numerusform>%n часа назад</numerusform>
            <numerusform>%n часов назад</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>Выполняется %n загрузка</numerusform>
            <numerusform>Выполняется %n загрузки</numerusform>
            <numerusform>Выполняется %n загрузок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n рекомендация</numerusform>
            <numerusform>%n рекомендации</numerusform>
            <numerusform>%n рекомендаций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Начало через %n день</numerusform>
            <numerusform>Начало через %n дня</numerusform>
            <numerusform>Начало через %n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Начало через %n час</numerusform>
            <numerusform>Начало через %n часа</numerusform>
            <numerusform>Начало через %n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Рекомендует %n друг</numerusform>
            <numerusform>Рекомендуют %n друга</numerusform>
            <numerusform>Рекомендуют %n друзей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Начало через %n минуту</numerusform>
            <numerusform>Начало через %n минуты</numerusform>
            <numerusform>Начало через %n минут</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Рекомендует %n друг</numerusform>
            <numerusform>Рекомендуют %n друга</numerusform>
            <numerusform>Рекомендуют %n друзей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>%n час назад</numerusform>
            <numerusform>%n часа назад</numerusform>
            <numerusform>%n часов назад</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n рекомендация</numerusform>
            <numerusform>%n рекомендации</numerusform>
            <numerusform>%n рекомендаций</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Начало через %n день</numerusform>
            <numerusform>Начало через %n дня</numerusform>
            <numerusform>Начало через %n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Начало через %n час</numerusform>
            <numerusform>Начало через %n часа</numerusform>
            <numerusform>Начало через %n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Начало через %n минуту</numerusform>
            <numerusform>Начало через %n минуты</numerusform>
            <numerusform>Начало через %n минут</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Рекомендует %n друг</numerusform>
            <numerusform>Рекомендуют %n друга</numerusform>
            <numerusform>Рекомендуют %n друзей</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Добавить плейлисты</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Ничего не загружается.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>В избранном пока ничего нет.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Продолжительность</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Скоро начнётся</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Войдите, чтобы увидеть рекомендации.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Продолжительность</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Лицензионное соглашение с конечным пользователем</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>О программе VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Главный экран</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Ваши каналы и клипы собраны на главном экране.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Перетаскивайте или используйте клавиши со стрелками для перемещения по рядам.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Нажмите и удерживайте элемент, чтобы переместить или удалить его.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>В каталоге ваши плейлисты разбиты по категориям.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Редактирование каталога</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Здесь можно добавлять, переименовывать и удалять плейлисты.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Категории</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Выберите категорию, чтобы увидеть её клипы.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Введите несколько слов, чтобы найти клипы.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Сохранение поиска</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Сохраните поиск как плейлист, чтобы вернуться к нему позже.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>В разделе «Дополнительно» больше сведений о том, что вы смотрите.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Похожие клипы</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Здесь появляются клипы, связанные с передачей.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Информационная карточка</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>Карточка показывает, что идёт сейчас и что будет дальше.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Управление плеером</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Ставьте на паузу, перематывайте и меняйте громкость на панели управления.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Панель клипов</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>На панели клипов показаны остальные клипы плейлиста.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Учётные записи</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Найденные каналы</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Поиск видео</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Мои поиски</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Телевидение</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Личное</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Уже рекомендовано</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Заряд батареи</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Настройка ресивера</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Видеосервис</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Войдите в видеосервис, чтобы увидеть свои плейлисты.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Избранные видео</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Новое в подписках</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Мой VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Избранные плейлисты</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Клипы</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Искать клипы</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Искать плейлисты</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Новое</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Сохранить как плейлист</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Добавить в музыкальный автомат</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Добавить в мой каталог</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Сохранить эти результаты как плейлист.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Воспроизвести эти результаты по очереди.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Показывать этот поиск в каталоге.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Нет сигнала</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Соцсети</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Сервисы</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Плейлисты</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Загрузки</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Нажатие с удержанием</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Плавные градиенты</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Выходить автоматически</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Избранные плейлисты</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Короткие сообщения</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Не удалось проверить наличие обновлений.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Нет программного обеспечения</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Компонент не установлен</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Установите недостающий компонент, чтобы пользоваться этой функцией.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Открыть страницу загрузки?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>Страница откроется в веб-браузере.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Открыть браузер</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Вход не выполнен</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Чтобы пользоваться этой функцией, сначала войдите.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Не удалось войти.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Быстрый</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Ручной</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV — цифровое телевидение на вашем компьютере.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Смотрите, записывайте и находите передачи в одном месте.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Лицензия</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Правовая информация</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Нет доступного источника телевидения.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Использовать плеер сервиса</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Нажмите и удерживайте, чтобы открыть меню элемента.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Плавная отрисовка градиентов; отключите на медленных компьютерах.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Воспроизводить клипы в плеере видеосервиса.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>PIN-код</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Войдите, чтобы делиться тем, что вы смотрите.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Введите PIN-код, показанный сервисом.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Выйти из сервиса.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Выходить при закрытии программы.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Телевидение</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Найти каналы, доступные для приёма.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Рекомендации</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Доступно для загрузки</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Учётные записи можно добавить позже в настройках.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Доступно обновление.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Поиск уже существует</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Этот поиск уже сохранён.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Настройка сети</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Подключите ресивер к своей сети.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Нажмите кнопку, когда ресивер будет готов.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Поиск в сети</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Выберите сеть</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Выберите сеть, к которой подключится ресивер.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Введите пароль сети</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Поиск каналов заменит текущий список каналов.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Во время поиска текущие записи остановятся.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Показать следующую</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Показать текущую</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Показать панель каналов</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Показать панель видов</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Социальные сети</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>рекомендует</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>с канала</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>клип</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>через</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Поставщики</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Избранные передачи</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Избранные записи</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Похожее</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Похожего ничего не найдено.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Обновление телегида...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Дата записи</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Нет записей.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Запланировано</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Ничего не выбрано.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Только что найдено</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Ресивер подключён</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Идёт запись.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Начинается избранная передача.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Вернуться в VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Загрузка клипов...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Нет клипов.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Не удалось загрузить клипы.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Включите ресивер.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Нажмите клавишу «Домой».</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Выберите сеть.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Вернитесь в VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Проведите в сторону, чтобы переключить канал.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Откройте панель каналов, чтобы выбрать канал.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Откройте карточку, чтобы узнать, что предлагает передача.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>Телегид показывает, что идёт в эфире.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Перемещайтесь по телегиду клавишами со стрелками.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>В сети найден ресивер. Использовать его?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Найден телевизионный ресивер</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Удалить эту сеть?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Известные сети</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Найденные сети</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Введите пароль сети.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Подключение к сети...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Подождите, идёт подключение к сети.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Доступные сети</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Настройка беспроводной сети</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Поиск сетей...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Выберите ресивер</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Нет подключения к интернету.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Вы вошли как</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Показать канал</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Скрыть канал</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Видимые каналы</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Скрытые каналы</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Настройка ресивера</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Порядок каналов</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Использовать батарею устройства</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Использовать разъём док-станции</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Скрыть радиоканалы</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Скрыть защищённые каналы</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Параметры телегида</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Выберите страну</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Не осталось места для записей.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Хранилище заполнено</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Нет похожих клипов.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Слишком много рекомендаций: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Загрузка рекомендаций из %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Не удалось отправить письмо.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Отправка письма...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>Неверный адрес электронной почты.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Выход уже выполнен.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Выход из %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Вход в %1 уже выполнен</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Вход в %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Выполнен вход в %1 как %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Не удалось выйти из %1: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Выполнен выход из %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Не удалось открыть %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Не удалось загрузить плейлист %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Социальная сеть не выбрана.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Выбранная социальная сеть недоступна.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Нет доступных социальных сетей.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Плейлист создан.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Обновление каталога...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 рекомендует %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 рекомендует: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 рекомендует %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Похожее в %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Рекомендовать</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV подключён к ресиверу.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Поиск каналов: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Поиск каналов завершён</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Подключение к ресиверу...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Сетевой режим включён</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Слишком маленький экран</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Этот размер экрана не поддерживается</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Используйте экран не меньше 1024 × 600 пикселей.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Извините, что-то пошло не так.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Обновление ресивера</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Не отключайте ресивер во время обновления.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Не удалось обновить ресивер</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Отключите ресивер, подключите его снова и повторите попытку.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Обновить ресивер?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Доступно новое ПО для ресивера. Установить сейчас?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Неизвестный ресивер</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Этот ресивер не поддерживается.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Нет подключения</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Не удалось связаться с ресивером.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Удалять старый список каналов при поиске</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Управляйте воспроизведением из раздела «Дополнительно».</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Воспроизведение в разделе «Дополнительно»</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Выберите ресивер</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Выберите ресивер для этой сети.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Комедии</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Комиксы</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Образование</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Экстремальный спорт</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Мода</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Детям</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Новости</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Наука и природа</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Шоу</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Спорт</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n час</numerusform>
            <numerusform>%n часа</numerusform>
            <numerusform>%n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n минута</numerusform>
            <numerusform>%n минуты</numerusform>
            <numerusform>%n минут</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>До начала: </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Завершено</translation>
    </message>
</context>
<context>
    <name>ProgramProgressWidget</name>
    <message>
        <source>program.info.progress.hour</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>program.info.progress.minute</source>
        <translation>мин</translation>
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
        <translation>Идёт запись. Выйти из программы?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Следующие записи будут остановлены:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Настройки не будут сохранены</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Невозможно записать в папку данных.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Вы можете смотреть телевизор, но настройки, каналы и записи будут потеряны при закрытии программы.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Поверх всех окон</translation>
    </message>
</context>
<context>
    <name>CtxNotificationCard</name>
    <message>
        <source>notificationcard.button.ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>notificationcard.button.cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>Телегид</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>В избранное</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Рекомендовать</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Выбрать время</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Совпадения</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Перемотка вперёд</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Перемотка назад</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Отменить запись</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Видеокаталог</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Предпросмотр</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Запланированные записи</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Нет записей.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Все запланированные</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Эта неделя</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Неделю назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Две недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Три недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Четыре недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Пять недель назад</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Более ранние</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Все записи</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Завтра</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Понедельник</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Вторник</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Среда</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Четверг</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Пятница</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Суббота</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Воскресенье</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Все запланированные</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Эта неделя</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Неделю назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Две недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Три недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Четыре недели назад</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Пять недель назад</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Более ранние</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Все записи</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Заблокировано родительским контролем</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Нажмите, чтобы загрузить больше клипов</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Все клипы загружены</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Не удалось запланировать запись</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Записывать можно только передачи.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Не удалось удалить запланированную запись</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>Запланированная запись не найдена.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Не удалось удалить запись</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>Запись не найдена.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Запись остановлена: диск заполнен</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Недостаточно свободного места на диске.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>На это же время уже запланирована другая запись.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>Недопустимое время записи.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Не удалось запустить записывающее устройство.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Записывающее устройство сообщило о внутренней ошибке.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Требуется доступ %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Введите код, показанный в браузере:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>рекомендовано.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Не удалось порекомендовать</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Сервис не готов.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Нечего рекомендовать.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Рекомендуемое</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Последний поиск</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Похожие видео</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>О передаче</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>О клипе</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Похожие видео</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Нет данных.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Продолжительность: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Не удалось запланировать запись</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Записывать можно только передачи.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Эта функция недоступна</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Настройте соответствующую службу, чтобы пользоваться этой функцией.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Напоминание</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 скоро начнётся.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Лицензионное соглашение</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Отклонить</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Принять</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Инструкция</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Сетевой приёмник</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Включите сетевой приёмник.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Подключите этот компьютер к беспроводной сети приёмника.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Вернитесь в VemoMTV: он сам найдёт приёмник.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Подключение к приёмнику установлено!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>О программе VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Далее</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Телевидение</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>Язык меню и сообщений.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Плавная графика</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Рисует меню с прозрачностью и анимацией. Отключите на медленных компьютерах.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Скрыть радиоканалы</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Радиоканалы не показываются в списке каналов.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Скрыть закодированные каналы</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Каналы, доступные только по подписке, не показываются в списке каналов.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Показывать субтитры</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Субтитры показываются, если они есть в передаче.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Язык телегида</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Названия и описания передач показываются на этом языке, если канал его передаёт.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Язык звука</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>Звуковая дорожка, которая играет первой, если у передачи их несколько.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Язык субтитров</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Субтитры, которые показываются первыми, если у передачи их несколько.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Страна</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>Поиск каналов ищет каналы этой страны.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Родительский контроль</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Блокирует передачи выше возрастного ограничения.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Родительский контроль включён</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Передачи выше возрастного ограничения запрашивают PIN-код.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Возрастное ограничение</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Передачи для этого возраста и старше блокируются.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Настройки не будут сохранены</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Файл настроек нельзя безопасно использовать, поэтому он оставлен без изменений. Программа работает с настройками по умолчанию, и сделанные сейчас изменения будут потеряны при её закрытии.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Эта функция недоступна</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>В этой версии эта функция отсутствует.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Запуск поиска каналов</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Приёмник готовит поиск. Пожалуйста, подождите.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Идёт поиск каналов</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Поиск первых каналов…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
            <numerusform>Поиск: выполнено %n%</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Поиск каналов завершён</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Поиск каналов не удался</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Каналы не найдены. Проверьте антенну и страну и повторите поиск.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Поиск каналов остановлен</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>Поиск каналов был остановлен до завершения.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Вы отменили поиск каналов. Запустите его снова в настройках.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Приёмник</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Поиск приёмника</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Подключите приёмник DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Приёмник не найден. Подключите его снова или попробуйте другой порт USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Приёмник</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Приёмник недоступен</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Приёмник отключён. Подключите его снова, чтобы продолжить просмотр.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Записывающее устройство сообщило о внутренней ошибке.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Добро пожаловать</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV показывает цифровое эфирное телевидение на вашем компьютере.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Ваш приёмник</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Подключите приёмник DVB-T и антенну; он будет найден автоматически.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Затем вы выбираете страну, и начинается поиск доступных каналов.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Просмотр ТВ</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Переместите указатель к верхнему краю экрана, чтобы открыть панель меню.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Телегид и записи</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>Телегид показывает, что идёт сейчас и позже; из него можно записать любую передачу.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Страна</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Выберите страну, в которой вы находитесь.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>Полный поиск проверяет все частоты и занимает больше времени.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Подключите приёмник DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Название недоступно</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Название передачи недоступно</translation>
    </message>
    <message>
        <source>program.info.progress.hour</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>program.info.progress.minute</source>
        <translation>мин</translation>
    </message>
</context>
<context>
    <name>CtxClipInfoArea</name>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n просмотр</numerusform>
            <numerusform>%n просмотра</numerusform>
            <numerusform>%n просмотров</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Длительность: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Описание отсутствует</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>В избранное</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Из избранного</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Отменить запись</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Добавлено в избранное</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Теперь это есть в вашем избранном.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Удалено из избранного</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Этого больше нет в вашем избранном.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Не удалось изменить избранное</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Повторите попытку позже.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n рекомендация</numerusform>
            <numerusform>%n рекомендации</numerusform>
            <numerusform>%n рекомендаций</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Нет сигнала</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Видео не выбрано</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Выберите видео в списке, чтобы воспроизвести его.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Обновление программы</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Загрузить новую версию сейчас?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Обновление готово</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Программа закроется для установки обновления.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Не удалось загрузить обновление.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Каналы не найдены.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Поиск каналов завершён</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Канал заблокирован</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Родительский контроль блокирует эту передачу.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Эта функция недоступна</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Настройте соответствующую службу, чтобы пользоваться этой функцией.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Приёмник</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Приёмник не подключён</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Подключите ТВ-приёмник, чтобы смотреть телевизор.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>Записывающее устройство сообщило о внутренней ошибке.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Найден %n канал</numerusform>
            <numerusform>Найдено %n канала</numerusform>
            <numerusform>Найдено %n каналов</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Каналы не найдены.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Поиск каналов</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Поиск каналов завершён</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>Запись начинается</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>Запись скоро начнётся.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Запись начата</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Передача записывается.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Запись завершена</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>Запись находится в ваших записях.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Запланированная запись удалена</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Передача не будет записана.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Напоминание</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 скоро начнётся.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Обновление программы</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Загрузить новую версию сейчас?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>Обновление готово</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Программа закроется для установки обновления.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Ошибка обновления</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Не удалось загрузить обновление.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Низкий заряд батареи</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Заряд батареи %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Сигнал</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Слабый сигнал</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Переместите антенну, чтобы улучшить изображение.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Заблокировано родительским контролем</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Выберите день и время</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Сейчас</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Телегид</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Совпадения</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Найден приёмник</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Найдены приёмники</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Рекомендовать через</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Рекомендовали</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter недоступен</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook недоступен</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn недоступен</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Нажмите, чтобы войти</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Вход не выполнен</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 запрашивает доступ</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Введите код из браузера:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Не удалось отправить рекомендацию</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>То, что вы хотели порекомендовать, больше недоступно.</translation>
    </message>
</context>
<context>
    <name>CtxRelatedContentCard</name>
    <message>
        <source>button.ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Рекомендовали</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Обновление программы</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Приёмник</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Сетевой приёмник</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Выбрано:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Тифлокомментарий</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Выбрано:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Поиск каналов</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Введите PIN-код</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Родительский контроль включён</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Возрастное ограничение</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Проверить наличие новой версии программы.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Поиск обновления…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Доступна новая версия.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>У вас последняя версия.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Не удалось связаться с сервером обновлений.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Загрузка отменена.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Загрузка обновления</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Загрузка не удалась или пакет не прошёл проверку.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Обновление готово к установке.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Приёмники</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Найденные приёмники</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Используется:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP-адрес:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Выбор %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Приёмник настроен.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Приёмник выбран. Перезапустите VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Не удалось настроить приёмник.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Приёмники сброшены. Перезапустите VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Не удалось сбросить приёмники.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Сети, видимые приёмнику</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Сети, настроенные в приёмнике</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Приёмник</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Забыть</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Ключ сети %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Подключение к %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Подключите этот компьютер к %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>Адрес приёмника задан.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Не удалось задать адрес приёмника.</translation>
    </message>
</context>
</TS>
