<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>hace %n hora</numerusform>
            <numerusform>hace %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n descarga en curso</numerusform>
            <numerusform>%n descargas en curso</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recomendación</numerusform>
            <numerusform>%n recomendaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Buscando: %n% completado</numerusform>
            <numerusform>Buscando: %n% completado</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canales encontrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Se ha encontrado %n canal</numerusform>
            <numerusform>Se han encontrado %n canales</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Empieza dentro de %n día</numerusform>
            <numerusform>Empieza dentro de %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Empieza dentro de %n hora</numerusform>
            <numerusform>Empieza dentro de %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Recomendado por %n amigo</numerusform>
            <numerusform>Recomendado por %n amigos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Empieza dentro de %n minuto</numerusform>
            <numerusform>Empieza dentro de %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Recomendado por %n amigo</numerusform>
            <numerusform>Recomendado por %n amigos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>hace %n hora</numerusform>
            <numerusform>hace %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n recomendación</numerusform>
            <numerusform>%n recomendaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Buscando: %n% completado</numerusform>
            <numerusform>Buscando: %n% completado</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canales encontrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Se ha encontrado %n canal</numerusform>
            <numerusform>Se han encontrado %n canales</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Empieza dentro de %n día</numerusform>
            <numerusform>Empieza dentro de %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Empieza dentro de %n hora</numerusform>
            <numerusform>Empieza dentro de %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Empieza dentro de %n minuto</numerusform>
            <numerusform>Empieza dentro de %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Recomendado por %n amigo</numerusform>
            <numerusform>Recomendado por %n amigos</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Añadir listas de reproducción</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>No se está descargando nada.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Todavía no tienes favoritos.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Empieza en breve</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Inicia sesión para ver recomendaciones.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Contrato de licencia de usuario final</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>Acerca de VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Pantalla de inicio</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Tus canales y clips se reúnen en la pantalla de inicio.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Arrastra o usa las teclas de flecha para recorrer las filas.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Mantén pulsado un elemento para moverlo o quitarlo.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>El catálogo muestra tus listas de reproducción por categoría.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Editar el catálogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Añade, cambia de nombre o quita listas de reproducción aquí.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Elige una categoría para ver sus clips.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Escribe unas palabras para encontrar clips.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Guardar una búsqueda</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Guarda una búsqueda como lista de reproducción para seguirla más tarde.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Los extras muestran más sobre lo que estás viendo.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Clips relacionados</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Aquí aparecen los clips relacionados con el programa.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Ficha informativa</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>La ficha indica qué se emite ahora y qué viene después.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Controles de reproducción</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Pausa, avanza o retrocede y cambia el volumen desde la barra de control.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Barra de clips</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>La barra de clips muestra los demás clips de la lista de reproducción.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Cuentas</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Canales encontrados</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Búsquedas de vídeos</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Mis búsquedas</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Televisión</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Ya recomendado</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Nivel de batería</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Configuración del receptor</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Servicio de vídeo</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Inicia sesión en el servicio de vídeo para ver tus propias listas de reproducción.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Vídeos favoritos</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Novedades de tus suscripciones</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Mi VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Listas de reproducción favoritas</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Buscar clips</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Buscar listas de reproducción</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Guardar como lista de reproducción</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Añadir a la gramola</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Añadir a mi catálogo</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Guarda estos resultados como lista de reproducción.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Reproduce estos resultados uno tras otro.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Muestra esta búsqueda en tu catálogo.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>No se ha encontrado nada.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Error en la descarga</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Sin señal</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Listas de reproducción</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Mantener pulsado</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Degradados suaves</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Cerrar sesión automáticamente</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Listas de reproducción favoritas</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Mensajes cortos</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>No se han podido buscar actualizaciones.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Falta software</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Hay un componente sin instalar</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Instala el componente que falta para usar esta función.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>¿Abrir la página de descarga?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>La página se abrirá en tu navegador web.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Abrir navegador</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Sesión no iniciada</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Inicia sesión primero para usar esta función.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>No se ha podido iniciar sesión.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV lleva la televisión digital a tu ordenador.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Ve, graba y encuentra programas en un solo lugar.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licencia</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Aviso legal</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>No hay ninguna fuente de televisión disponible.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Usar el reproductor del servicio</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Mantén pulsado para abrir el menú de un elemento.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Dibuja los degradados suavemente; desactívalo en ordenadores lentos.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Reproduce los clips en el reproductor del servicio de vídeo.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>Código PIN</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Inicia sesión para compartir lo que ves.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Escribe el código PIN que te ha mostrado el servicio.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Cierra la sesión en el servicio.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Cierra la sesión al salir del programa.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Televisión</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Buscar canales</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Busca los canales que puedes recibir.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Recomendaciones</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Disponible para descargar</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Puedes añadir cuentas más tarde en los ajustes.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Hay una actualización disponible.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>La búsqueda ya existe</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Esta búsqueda ya está guardada.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Configuración de red</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Conecta el receptor a tu red.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Pulsa el botón cuando el receptor esté listo.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Buscando en la red</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Elige una red</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Elige la red a la que debe conectarse el receptor.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Escribe la contraseña de la red</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Una búsqueda de canales sustituye la lista de canales actual.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Las grabaciones en curso se detienen durante la búsqueda.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Ver siguiente</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Ver actual</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Mostrar la barra de canales</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Mostrar la barra de vistas</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>recomienda</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>del canal</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>el clip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>a través de</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Proveedores</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Programas favoritos</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Grabaciones favoritas</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Relacionados</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>No se ha encontrado nada relacionado.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Sábado</translation>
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
        <translation>Mié</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Vie</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Actualizando la guía de programación...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Grabado el</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>No hay grabaciones.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Programado</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>No hay nada seleccionado.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Recién encontrado</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Receptor conectado</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Hay grabaciones en curso.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Está empezando un programa favorito.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Volver a VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Cargando clips...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>No hay clips.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>No se han podido cargar los clips.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Enciende el receptor.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Pulsa la tecla de inicio.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Selecciona la red.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Vuelve a VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Desliza hacia los lados para cambiar de canal.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Abre la barra de canales para elegir un canal.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Abre la ficha para ver lo que ofrece el programa.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>La guía de programación muestra lo que se emite.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Recorre la guía con las teclas de flecha.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>Se ha encontrado un receptor en la red. ¿Quieres usarlo?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Receptor de televisión encontrado</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>¿Quitar esta red?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Redes conocidas</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Redes encontradas</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Escribe la contraseña de la red.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Conectando a la red...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Espera mientras se establece la conexión con la red.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Redes disponibles</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Configuración inalámbrica</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Buscando redes...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Elige el receptor</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>¿Estás seguro?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>No hay conexión a Internet.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Sesión iniciada como</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Mostrar canal</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Ocultar canal</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Canales visibles</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Canales ocultos</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Configuración del receptor</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Orden de los canales</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Usar la batería del dispositivo</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Usar el conector de base</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Ocultar las emisoras de radio</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Ocultar los canales protegidos</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Opciones de la guía</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Selecciona tu país</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>No queda espacio para grabaciones.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Almacenamiento lleno</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>No hay clips relacionados.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Demasiadas recomendaciones: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Cargando recomendaciones de %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>No se ha podido enviar el correo electrónico.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Enviando el correo electrónico...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>La dirección de correo electrónico no es válida.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Ya se ha cerrado la sesión.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Cerrando sesión en %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Ya has iniciado sesión en %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Iniciando sesión en %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Sesión iniciada en %1 como %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>No se ha podido cerrar la sesión en %1: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Sesión cerrada en %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>No se ha podido abrir %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>No se ha podido cargar la lista de reproducción %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>No hay ninguna red social seleccionada.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>La red social seleccionada no está disponible.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>No hay ninguna red social disponible.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Lista de reproducción creada.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Actualizando el catálogo...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 recomienda %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 recomienda: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 recomienda %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Relacionado en %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Recomendar a</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV está conectado al receptor.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Buscando canales</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Buscando canales: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Búsqueda de canales completada</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Conectando con el receptor...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>El modo de red está activado</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Pantalla demasiado pequeña</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Este tamaño de pantalla no es compatible</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Usa una pantalla de al menos 1024 × 600 píxeles.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Lo sentimos, algo ha salido mal.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Actualizando el receptor</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>No desconectes el receptor mientras se actualiza.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Error al actualizar el receptor</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Desconecta el receptor, vuelve a conectarlo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>¿Actualizar el receptor?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Hay un software más reciente para el receptor. ¿Instalarlo ahora?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Receptor desconocido</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Este receptor no es compatible.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>No se ha podido contactar con el receptor.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Borrar la lista de canales anterior al buscar</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Controla la reproducción desde la vista de extras.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Reproducción en extras</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Elige el receptor</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Elige el receptor que se usará en esta red.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Comedia</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Cómics</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Educación</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Deportes extremos</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Moda</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Infantil</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Noticias</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Ciencia y naturaleza</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Espectáculos</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Deportes</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Empieza dentro de </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Finalizado</translation>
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
        <translation>Hay grabaciones en curso. ¿Desea salir?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Se detendrán las siguientes grabaciones:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>No se guardará la configuración</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>No se puede escribir en la carpeta de datos.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Puede ver la televisión, pero la configuración, los canales y las grabaciones se perderán al cerrar el programa.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Siempre visible</translation>
    </message>
</context>
<context>
    <name>CtxNotificationCard</name>
    <message>
        <source>notificationcard.button.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>notificationcard.button.cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>Guía TV</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Recomendar</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Buscar canales</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Elegir hora</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Encontrar</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Programadas</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Avanzar</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancelar grabación</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Catálogo de vídeos</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Grabaciones programadas</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>No hay grabaciones.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Todas las programaciones</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Hace una semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Hace dos semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Hace tres semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Hace cuatro semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Hace cinco semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Más antiguas</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Todas las grabaciones</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Todas las programaciones</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Hace una semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Hace dos semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Hace tres semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Hace cuatro semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Hace cinco semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Más antiguas</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Todas las grabaciones</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqueado por el control parental</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Toca para cargar más clips</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Se han descargado todos los clips</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>No se pudo programar la grabación</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Solo se pueden grabar programas.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>No se pudo eliminar la grabación programada</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>No se encontró la grabación programada.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>No se pudo borrar la grabación</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>No se encontró la grabación.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Grabación detenida: el disco está lleno</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>No hay suficiente espacio libre en el disco.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Ya hay otra grabación programada a la misma hora.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>La hora de la grabación no es válida.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>No se pudo iniciar el grabador.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>El grabador ha informado de un error interno.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Se necesita acceso %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Introduzca el código que muestra su navegador:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>se ha recomendado.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>La recomendación ha fallado</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>El servicio no está listo.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>No hay nada que recomendar.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Recomendados</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Última búsqueda</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Vídeos relacionados</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Información del programa</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Información del clip</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Vídeos relacionados</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>No hay datos disponibles.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Duración: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>No se pudo programar la grabación</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Solo se pueden grabar programas.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Esta función no está disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configure el servicio correspondiente para usar esta función.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Recordatorio</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 empieza en breve.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Acuerdo de licencia</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Rechazar</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Receptor de red</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Encienda el receptor de red.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Conecte este ordenador a la red inalámbrica del receptor.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Vuelva a VemoMTV: encontrará el receptor por sí solo.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>¡Se ha conectado correctamente al receptor!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>Acerca de VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Opciones generales</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Televisión</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Idioma de la interfaz</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>El idioma de los menús y mensajes.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Gráficos suaves</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Dibuja los menús con transparencia y animaciones. Desactívelo en ordenadores lentos.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Ocultar emisoras de radio</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Las emisoras de radio no aparecen en la lista de canales.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Ocultar canales cifrados</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Los canales que solo se ven con suscripción no aparecen en la lista de canales.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Mostrar subtítulos</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Los subtítulos se muestran cuando el programa los incluye.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Idioma de la guía de programas</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Los títulos y descripciones de los programas se muestran en este idioma cuando la emisora lo envía.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Idioma del audio</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>La pista de sonido que se reproduce primero cuando el programa tiene varias.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Idioma de los subtítulos</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Los subtítulos que se muestran primero cuando el programa tiene varios.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>País</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>La búsqueda de canales busca los canales de este país.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Control parental</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Bloquea los programas por encima de un límite de edad.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Control parental activado</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Los programas por encima del límite de edad piden el PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Límite de edad</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Se bloquean los programas para esta edad o más.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>La configuración no se guardará</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>El archivo de configuración no se puede usar de forma segura, así que se deja como está. El programa funciona con la configuración predeterminada y los cambios que haga ahora se perderán al cerrarlo.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Esta función no está disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Esta función no existe en esta versión.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Iniciando la búsqueda de canales</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>El receptor está preparando la búsqueda. Espere, por favor.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Búsqueda de canales</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Buscando canales</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Buscando los primeros canales…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Buscando: %n% completado</numerusform>
            <numerusform>Buscando: %n% completado</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canales encontrados</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Búsqueda de canales terminada</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Se ha encontrado %n canal</numerusform>
            <numerusform>Se han encontrado %n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>La búsqueda de canales ha fallado</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No se encontró ningún canal. Compruebe la antena y el país y vuelva a buscar.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Búsqueda de canales detenida</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>La búsqueda de canales se detuvo antes de terminar.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Búsqueda de canales</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Ha cancelado la búsqueda de canales. Iníciela de nuevo desde los ajustes.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Buscando el receptor</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Conecte su receptor DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>No se encontró ningún receptor. Vuelva a conectarlo o pruebe otro puerto USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>El receptor no está disponible</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>El receptor se ha desconectado. Vuelva a conectarlo para seguir viendo.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>El grabador ha informado de un error interno.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV muestra la televisión digital terrestre en su ordenador.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Su receptor</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Conecte su receptor DVB-T y su antena; se detecta solo.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Buscar canales</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>A continuación elige su país y se buscan los canales que puede recibir.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Ver la televisión</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Lleve el puntero al borde superior de la pantalla para abrir la barra de menú.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Guía y grabaciones</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>La guía muestra lo que se emite ahora y después; desde ella puede grabar cualquier programa.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>País</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Elija el país en el que se encuentra.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>La búsqueda completa recorre todas las frecuencias y tarda más.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Conecte su receptor DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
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
        <translation>Nombre no disponible</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Nombre del programa no disponible</translation>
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
            <numerusform>%n visualización</numerusform>
            <numerusform>%n visualizaciones</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Duración: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>No hay descripción disponible</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Quitar favorito</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancelar programación</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Favorito añadido</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>A partir de ahora lo encontrará en sus favoritos.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Favorito eliminado</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Ya no está entre sus favoritos.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>No se pudo cambiar el favorito</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Inténtelo de nuevo más tarde.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recomendación</numerusform>
            <numerusform>%n recomendaciones</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Sin señal</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Ningún vídeo seleccionado</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Elija un vídeo de la lista para reproducirlo.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Hay una actualización disponible</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>¿Descargar ahora la nueva versión?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>La actualización está lista</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>El programa se cerrará para instalar la actualización.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>No se pudo descargar la actualización.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Se ha encontrado %n canal</numerusform>
            <numerusform>Se han encontrado %n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No se encontraron canales.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Búsqueda de canales</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Búsqueda de canales completada</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Canal bloqueado</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>El control parental bloquea este programa.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Esta función no está disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configure el servicio correspondiente para usar esta función.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Receptor no conectado</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Conecte el receptor de TV para ver la televisión.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>El grabador ha informado de un error interno.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Se ha encontrado %n canal</numerusform>
            <numerusform>Se han encontrado %n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No se encontraron canales.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Búsqueda de canales</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Búsqueda de canales completada</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>La grabación empieza</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>La grabación está a punto de empezar.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Grabación iniciada</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>El programa se está grabando.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Grabación terminada</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>La grabación está en sus grabaciones.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Grabación programada eliminada</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>El programa no se grabará.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Recordatorio</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 empieza en breve.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Hay una actualización disponible</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>¿Descargar ahora la nueva versión?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>La actualización está lista</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>El programa se cerrará para instalar la actualización.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>No se pudo descargar la actualización.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Batería baja</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Nivel de batería %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Señal</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Señal débil</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Mueva la antena para mejorar la imagen.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqueado por el control parental</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Elija un día y una hora</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Ahora</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Guía de programación</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Receptor encontrado</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Receptores encontrados</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Recomendar en</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recomendado por</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter no está disponible</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook no está disponible</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn no está disponible</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Haga clic para iniciar sesión</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Sin iniciar sesión</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 necesita acceso</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Introduzca el código de su navegador:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>La recomendación ha fallado</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>Lo que quería recomendar ya no está disponible.</translation>
    </message>
</context>
<context>
    <name>CtxRelatedContentCard</name>
    <message>
        <source>button.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recomendado por</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Receptor de red</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Seleccionado:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodescripción</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Seleccionado:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Buscar canales</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Introduzca el PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Control parental activado</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Límite de edad</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Buscar una versión más reciente del programa.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Buscando una actualización…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Hay una versión más reciente.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Tiene la versión más reciente.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>No se pudo contactar con el servidor de actualizaciones.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>La descarga se canceló.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Descargando la actualización</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Cancelando…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>La descarga falló o el paquete no superó la comprobación.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>La actualización está lista para instalarse.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Receptores</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Receptores encontrados</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>En uso:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Seleccionando %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>El receptor se ha configurado.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Se seleccionó el receptor. Reinicie VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>No se pudo configurar el receptor.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Se restablecieron los receptores. Reinicie VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>No se pudieron restablecer los receptores.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Redes que ve el receptor</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Redes configuradas en el receptor</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Olvidar</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Clave de la red %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Conectando con %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Conecte este ordenador a %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>Se configuró la dirección del receptor.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>No se pudo configurar la dirección del receptor.</translation>
    </message>
</context>
</TS>
