<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>há %n hora</numerusform>
            <numerusform>há %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n download em andamento</numerusform>
            <numerusform>%n downloads em andamento</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recomendação</numerusform>
            <numerusform>%n recomendações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Buscando: %n% concluído</numerusform>
            <numerusform>Buscando: %n% concluído</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canais encontrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Foi encontrado %n canal</numerusform>
            <numerusform>Foram encontrados %n canais</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Começa em %n dia</numerusform>
            <numerusform>Começa em %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Começa em %n hora</numerusform>
            <numerusform>Começa em %n horas</numerusform>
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
            <numerusform>Começa em %n minuto</numerusform>
            <numerusform>Começa em %n minutos</numerusform>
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
            <numerusform>há %n hora</numerusform>
            <numerusform>há %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n recomendação</numerusform>
            <numerusform>%n recomendações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Buscando: %n% concluído</numerusform>
            <numerusform>Buscando: %n% concluído</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canais encontrados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Foi encontrado %n canal</numerusform>
            <numerusform>Foram encontrados %n canais</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Começa em %n dia</numerusform>
            <numerusform>Começa em %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Começa em %n hora</numerusform>
            <numerusform>Começa em %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Começa em %n minuto</numerusform>
            <numerusform>Começa em %n minutos</numerusform>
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
        <translation>Prévia</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Adicionar playlists</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Nada está sendo baixado.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Você ainda não tem favoritos.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Começa em breve</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Entre para ver as recomendações.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Contrato de licença do usuário final</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>Sobre o VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Tela inicial</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Seus canais e clipes ficam reunidos na tela inicial.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Rolagem</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Arraste ou use as teclas de seta para percorrer as fileiras.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Edição</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Mantenha um item pressionado para movê-lo ou removê-lo.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>O catálogo mostra suas playlists por categoria.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Editar o catálogo</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Adicione, renomeie ou remova playlists aqui.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Categorias</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Escolha uma categoria para ver os clipes dela.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Busca</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Digite algumas palavras para encontrar clipes.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Salvar uma busca</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Salve uma busca como playlist para acompanhá-la depois.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Os extras mostram mais sobre o que você está assistindo.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Clipes relacionados</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Os clipes relacionados ao programa aparecem aqui.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Cartão de informações</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>O cartão mostra o que está passando e o que vem a seguir.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Controles do player</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Pause, avance ou volte e ajuste o volume na barra de controle.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Barra de clipes</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>A barra de clipes mostra os outros clipes da playlist.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Contas</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Frequência</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Canais encontrados</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Buscas de vídeos</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Minhas buscas</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Televisão</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Pessoal</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Já recomendado</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Nível da bateria</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Configuração do receptor</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Serviço de vídeo</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Entre no serviço de vídeo para ver suas próprias playlists.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Vídeos favoritos</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Novidades das inscrições</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Meu VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Playlists favoritas</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clipes</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Buscar clipes</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Buscar playlists</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Salvar como playlist</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Adicionar à jukebox</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Adicionar ao meu catálogo</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Salve estes resultados como playlist.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Reproduza estes resultados em sequência.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Mostre esta busca no seu catálogo.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Nada foi encontrado.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Falha no download</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Sem sinal</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Redes sociais</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Serviços</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Playlists</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Informações</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Tocar e manter pressionado</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Degradês suaves</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Sair automaticamente</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Playlists favoritas</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Mensagens curtas</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Não foi possível verificar se há atualizações.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Software ausente</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Um componente não está instalado</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Instale o componente ausente para usar este recurso.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Abrir a página de download?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>A página será aberta no seu navegador.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Abrir navegador</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Você não entrou</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Entre primeiro para usar este recurso.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Não foi possível entrar.</translation>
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
        <translation>Sobre</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>O VemoMTV leva a televisão digital ao seu computador.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Assista, grave e encontre programas em um só lugar.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licença</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Aviso legal</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Nenhuma fonte de televisão disponível.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Usar o player do serviço</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Mantenha pressionado para abrir o menu de um item.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Desenha degradês suaves; desative em computadores lentos.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Reproduz os clipes no player do serviço de vídeo.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>Código PIN</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Entre para compartilhar o que você assiste.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Digite o código PIN exibido pelo serviço.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Sair do serviço.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Sair ao fechar o programa.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Televisão</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Buscar canais</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Busca os canais que você pode receber.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Recomendações</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Disponível para download</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Você pode adicionar contas depois nas configurações.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Há uma atualização disponível.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>A busca já existe</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Esta busca já está salva.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Configuração de rede</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Conecte o receptor à sua rede.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Pressione o botão quando o receptor estiver pronto.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Buscando na rede</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Escolha uma rede</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Escolha a rede à qual o receptor deve se conectar.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Digite a senha da rede</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Uma busca de canais substitui a lista de canais atual.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>As gravações em andamento param durante a busca.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Mostrar próximo</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Mostrar atual</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Mostrar a barra de canais</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Mostrar a barra de visualizações</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Mídias sociais</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>recomenda</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>do canal</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>o clipe</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>por meio de</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Provedores</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Programas favoritos</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Gravações favoritas</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Relacionados</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Nada relacionado foi encontrado.</translation>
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
        <translation>Segunda-feira</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Terça-feira</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Quarta-feira</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Quinta-feira</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Sexta-feira</translation>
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
        <translation>Seg</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Ter</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Qua</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Qui</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Dezembro</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Atualizando o guia de programação...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Gravado em</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Nenhuma gravação.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Agendado</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Nada selecionado.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Encontrado agora</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Receptor conectado</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Há gravações em andamento.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Um programa favorito está começando.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Voltar ao VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Carregando clipes...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Nenhum clipe.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Não foi possível carregar os clipes.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Ligue o receptor.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Pressione a tecla Início.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Selecione a rede.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Volte ao VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Deslize para os lados para mudar de canal.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Abra a barra de canais para escolher um canal.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Abra o cartão para ver o que o programa oferece.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>O guia de programação mostra o que está passando.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Navegue pelo guia com as teclas de seta.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>Um receptor foi encontrado na rede. Usá-lo?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Receptor de televisão encontrado</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Remover esta rede?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Redes conhecidas</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Redes encontradas</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Digite a senha da rede.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Conectando à rede...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Aguarde enquanto a conexão com a rede é feita.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Redes disponíveis</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Configuração sem fio</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Buscando redes...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Escolha o receptor</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Tem certeza?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Sem conexão com a internet.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Conectado como</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Concluído</translation>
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
        <translation>Canais visíveis</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Canais ocultos</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Configuração do receptor</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Ordem dos canais</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Usar a bateria do dispositivo</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Usar o conector da base</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Ocultar rádios</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Ocultar canais protegidos</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Opções do guia</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Selecione seu país</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Não há mais espaço para gravações.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Armazenamento cheio</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Nenhum clipe relacionado.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Recomendações demais: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Carregando recomendações de %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Falha ao enviar o e-mail.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Enviando o e-mail...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>O endereço de e-mail não é válido.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Você já saiu.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Saindo de %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Você já entrou em %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Entrando em %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Conectado a %1 como %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Falha ao sair de %1: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Desconectado de %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Não foi possível abrir %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Não foi possível carregar a playlist %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Nenhuma rede social selecionada.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>A rede social selecionada não está disponível.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Nenhuma rede social disponível.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Playlist criada.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Atualizando o catálogo...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 recomenda %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 recomenda: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 recomenda %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Relacionados em %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Recomendar para</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>O VemoMTV está conectado ao receptor.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Buscando canais</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Buscando canais: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Busca de canais concluída</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Conectando ao receptor...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>O modo de rede está ativado</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Tela pequena demais</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Este tamanho de tela não é compatível</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Use uma tela de pelo menos 1024 × 600 pixels.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Desculpe, algo deu errado.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Atualizando o receptor</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Não desconecte o receptor durante a atualização.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Falha na atualização do receptor</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Desconecte o receptor, conecte-o novamente e tente outra vez.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Atualizar o receptor?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Há um software mais recente para o receptor. Instalar agora?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Receptor desconhecido</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Este receptor não é compatível.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Sem conexão</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Não foi possível acessar o receptor.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Excluir a lista de canais antiga ao buscar</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Controle a reprodução na visualização de extras.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Reprodução nos extras</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Escolha o receptor</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Escolha o receptor a ser usado nesta rede.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Carros</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Comédia</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Quadrinhos</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Educação</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Esportes radicais</translation>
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
        <translation>Notícias</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Ciência e natureza</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Entretenimento</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Esportes</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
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
        <translation>Começa em </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Encerrado</translation>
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
        <translation>Há gravações em andamento. Deseja sair?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>As seguintes gravações serão interrompidas:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>As configurações não serão salvas</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Não é possível gravar na pasta de dados.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Você pode assistir à TV, mas as configurações, os canais e as gravações serão perdidos quando o programa for fechado.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Sempre visível</translation>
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
        <translation>Guia de TV</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Sair</translation>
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
        <translation>Voltar</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Buscar canais</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Janela</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Escolher hora</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Gravações</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Agendadas</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancelar agendamento</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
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
        <translation>Descrição</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Pré-visualização</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Busca</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Gravações</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Gravações agendadas</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Nenhuma gravação.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Amanhã</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Segunda-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Terça-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Quarta-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Quinta-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Sexta-feira</translation>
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
        <translation>Todos os agendamentos</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Há uma semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Há duas semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Há três semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Há quatro semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Há cinco semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dezembro</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Mais antigas</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Todas as gravações</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Amanhã</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Segunda-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Terça-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Quarta-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Quinta-feira</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Sexta-feira</translation>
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
        <translation>Todos os agendamentos</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Há uma semana</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Há duas semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Há três semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Há quatro semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Há cinco semanas</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Dezembro</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Mais antigas</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Todas as gravações</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqueado pelo controle dos pais</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Toque para carregar mais clipes</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Todos os clipes foram baixados</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Não foi possível agendar a gravação</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Somente programas podem ser gravados.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Não foi possível remover a gravação agendada</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>A gravação agendada não foi encontrada.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Não foi possível excluir a gravação</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>A gravação não foi encontrada.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Gravação interrompida: o disco está cheio</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>Não há espaço livre suficiente no disco.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Já existe outra gravação agendada para o mesmo horário.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>O horário da gravação não é válido.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Não foi possível iniciar o gravador.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>O gravador informou um erro interno.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Acesso necessário %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Digite o código exibido no navegador:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>foi recomendado.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>A recomendação falhou</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>O serviço não está pronto.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Não há nada para recomendar.</translation>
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
        <translation>Última pesquisa</translation>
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
        <translation>Informações do programa</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Informações do clipe</translation>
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
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Nenhum dado disponível.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Duração: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Não foi possível agendar a gravação</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Somente programas podem ser gravados.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Este recurso não está disponível</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configure o serviço correspondente para usar este recurso.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Lembrete</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 começa em breve.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Contrato de licença</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Recusar</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Aceitar</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Instruções</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Voltar</translation>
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
        <translation>Receptor de rede</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Ligue o receptor de rede.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Conecte este computador à rede sem fio do receptor.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Volte ao VemoMTV: ele encontra o receptor sozinho.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Você está conectado ao receptor!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>Sobre o VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Voltar</translation>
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
        <translation>Geral</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Televisão</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Idioma da interface</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>O idioma dos menus e das mensagens.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Gráficos suaves</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Desenha os menus com transparência e animações. Desative em computadores lentos.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Ocultar canais de rádio</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Os canais de rádio não aparecem na lista de canais.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Ocultar canais codificados</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Os canais que exigem assinatura não aparecem na lista de canais.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Mostrar legendas</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>As legendas são exibidas quando o programa as possui.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Idioma do guia de programação</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Os títulos e descrições dos programas aparecem neste idioma quando a emissora o transmite.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Idioma do áudio</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>A faixa de áudio reproduzida primeiro quando o programa tem várias.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Idioma das legendas</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>As legendas exibidas primeiro quando o programa tem várias.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>País</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>A busca de canais procura os canais deste país.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Controle dos pais</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Bloqueia programas acima de um limite de idade.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Controle dos pais ativado</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Programas acima do limite de idade pedem o PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Limite de idade</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Programas classificados para esta idade ou mais são bloqueados.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>As configurações não serão mantidas</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>O arquivo de configurações não pode ser usado com segurança e por isso não é alterado. O programa funciona com as configurações padrão, e as alterações feitas agora serão perdidas ao fechá-lo.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Este recurso não está disponível</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Este recurso não existe nesta versão.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Iniciando a busca de canais</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>O receptor está preparando a busca. Aguarde.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Busca de canais</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Buscando canais</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Procurando os primeiros canais…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Buscando: %n% concluído</numerusform>
            <numerusform>Buscando: %n% concluído</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n canal encontrado</numerusform>
            <numerusform>%n canais encontrados</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Busca de canais concluída</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Foi encontrado %n canal</numerusform>
            <numerusform>Foram encontrados %n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>A busca de canais falhou</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nenhum canal encontrado. Verifique a antena e o país e busque novamente.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Busca de canais interrompida</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>A busca de canais foi interrompida antes do fim.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Busca de canais</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Você cancelou a busca de canais. Inicie-a de novo nas configurações.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Procurando o receptor</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Conecte o seu receptor DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Nenhum receptor encontrado. Conecte-o de novo ou tente outra porta USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>O receptor não está disponível</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>O receptor foi desconectado. Conecte-o de novo para continuar assistindo.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>O gravador informou um erro interno.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Bem-vindo</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>O VemoMTV mostra a TV digital terrestre no seu computador.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Seu receptor</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Conecte o receptor DVB-T e a antena; ele é detectado sozinho.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Encontrar canais</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Em seguida você escolhe o país e os canais disponíveis são buscados.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Assistir TV</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Leve o ponteiro ao topo da tela para abrir a barra de menu.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Guia e gravações</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>O guia mostra o que passa agora e depois; qualquer programa pode ser gravado a partir dele.</translation>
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
        <translation>Escolha o país em que você está.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>A busca completa percorre todas as frequências e demora mais.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Conecte o seu receptor DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Nome indisponível</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Nome do programa indisponível</translation>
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
            <numerusform>%n visualização</numerusform>
            <numerusform>%n visualizações</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Duração: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Nenhuma descrição disponível</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Favoritar</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Desfavoritar</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Parar gravação</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancelar agendamento</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Favorito adicionado</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>A partir de agora você o encontra nos seus favoritos.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Favorito removido</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Não está mais entre os seus favoritos.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Não foi possível alterar o favorito</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recomendação</numerusform>
            <numerusform>%n recomendações</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Sem sinal</translation>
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
        <translation>Nenhum vídeo selecionado</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Escolha um vídeo da lista para reproduzi-lo.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Há uma atualização disponível</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Baixar a nova versão agora?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>A atualização está pronta</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>O programa será fechado para instalar a atualização.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Falha na atualização</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Não foi possível baixar a atualização.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Foi encontrado %n canal</numerusform>
            <numerusform>Foram encontrados %n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nenhum canal foi encontrado.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Busca de canais</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Busca de canais concluída</translation>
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
        <translation>O controle dos pais bloqueia este programa.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Indisponível</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Este recurso não está disponível</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configure o serviço correspondente para usar este recurso.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Receptor não conectado</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Conecte o receptor de TV para assistir à televisão.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>O gravador informou um erro interno.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Foi encontrado %n canal</numerusform>
            <numerusform>Foram encontrados %n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Nenhum canal foi encontrado.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Busca de canais</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Busca de canais concluída</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>A gravação vai começar</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>A gravação está prestes a começar.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Gravação iniciada</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>O programa está sendo gravado.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Gravação concluída</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>A gravação está nas suas gravações.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Gravação agendada removida</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>O programa não será gravado.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Lembrete</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 começa em breve.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Há uma atualização disponível</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Baixar a nova versão agora?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>A atualização está pronta</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>O programa será fechado para instalar a atualização.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Falha na atualização</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Não foi possível baixar a atualização.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Bateria</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Bateria fraca</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Nível da bateria %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Sinal</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Sinal fraco</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Mova a antena para uma imagem melhor.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqueado pelo controle dos pais</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Escolha um dia e um horário</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Horário</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Agora</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Guia de programação</translation>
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
        <translation>Descrição</translation>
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
        <translation>Selecionar</translation>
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
        <translation>Recomendar via</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recomendado por</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter não está disponível</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook não está disponível</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn não está disponível</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Clique para entrar</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Não conectado</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 precisa de acesso</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Digite o código do seu navegador:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>A recomendação falhou</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>O que você queria recomendar não está mais disponível.</translation>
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
        <translation>Voltar</translation>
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
        <translation>Configurações</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Atualização de software</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Receptor de rede</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selecionado:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodescrição</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selecionado:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Buscar canais</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Digite o PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Controle dos pais ativado</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Limite de idade</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Procurar uma versão mais recente do programa.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Procurando uma atualização…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Uma versão mais recente está disponível.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Você tem a versão mais recente.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Não foi possível acessar o servidor de atualização.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>O download foi cancelado.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Baixando a atualização</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Cancelando o download…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>O download falhou ou o pacote não passou na verificação.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>A atualização está pronta para instalar.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Instalar atualização</translation>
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
        <translation>Em uso:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>Endereço IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Selecionando %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>O receptor foi definido.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>O receptor foi selecionado. Reinicie o VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Não foi possível definir o receptor.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Os receptores foram redefinidos. Reinicie o VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Não foi possível redefinir os receptores.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Redes vistas pelo receptor</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Redes configuradas no receptor</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Receptor</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Esquecer</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Chave da rede %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Conectando a %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Conecte este computador a %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>O endereço do receptor foi definido.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>Não foi possível definir o endereço do receptor.</translation>
    </message>
</context>
</TS>
