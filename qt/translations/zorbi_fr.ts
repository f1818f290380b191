<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n téléchargement en cours</numerusform>
            <numerusform>%n téléchargements en cours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recommandation</numerusform>
            <numerusform>%n recommandations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Recherche : %n % effectués</numerusform>
            <numerusform>Recherche : %n % effectués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n chaîne trouvée</numerusform>
            <numerusform>%n chaînes trouvées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trouvé : %n chaîne</numerusform>
            <numerusform>Trouvé : %n chaînes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Commence dans %n jour</numerusform>
            <numerusform>Commence dans %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Commence dans %n heure</numerusform>
            <numerusform>Commence dans %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Recommandé par %n ami</numerusform>
            <numerusform>Recommandé par %n amis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Commence dans %n minute</numerusform>
            <numerusform>Commence dans %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Recommandé par %n ami</numerusform>
            <numerusform>Recommandé par %n amis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>il y a %n heure</numerusform>
            <numerusform>il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n recommandation</numerusform>
            <numerusform>%n recommandations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Recherche : %n % effectués</numerusform>
            <numerusform>Recherche : %n % effectués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n chaîne trouvée</numerusform>
            <numerusform>%n chaînes trouvées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Trouvé : %n chaîne</numerusform>
            <numerusform>Trouvé : %n chaînes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Commence dans %n jour</numerusform>
            <numerusform>Commence dans %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Commence dans %n heure</numerusform>
            <numerusform>Commence dans %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Commence dans %n minute</numerusform>
            <numerusform>Commence dans %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Recommandé par %n ami</numerusform>
            <numerusform>Recommandé par %n amis</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Ajouter des listes de lecture</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Aucun téléchargement en cours.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>Vous n'avez encore aucun favori.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Commence bientôt</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Connectez-vous pour voir les recommandations.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>Contrat de licence de l'utilisateur final</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>À propos de VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Écran d'accueil</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Vos chaînes et vos clips sont réunis sur l'écran d'accueil.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Défilement</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Faites glisser ou utilisez les touches fléchées pour parcourir les rangées.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Maintenez un élément enfoncé pour le déplacer ou le supprimer.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>Le catalogue présente vos listes de lecture par catégorie.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Modifier le catalogue</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Ajoutez, renommez ou supprimez des listes de lecture ici.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Choisissez une catégorie pour voir ses clips.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Saisissez quelques mots pour trouver des clips.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Enregistrer une recherche</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Enregistrez une recherche comme liste de lecture pour la suivre plus tard.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Les bonus en disent plus sur ce que vous regardez.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Clips associés</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Les clips associés à l'émission apparaissent ici.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Fiche d'information</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>La fiche indique ce qui passe maintenant et ce qui suit.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Commandes de lecture</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Mettez en pause, avancez ou reculez et réglez le volume depuis la barre de commandes.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Barre des clips</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>La barre des clips affiche les autres clips de la liste de lecture.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Comptes</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Chaînes trouvées</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Recherches de vidéos</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>Mes recherches</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Télévision</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Déjà recommandé</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Niveau de batterie</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Configuration du récepteur</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Service vidéo</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Connectez-vous au service vidéo pour voir vos propres listes de lecture.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Vidéos favorites</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>Nouveautés de vos abonnements</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>Mon VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Listes de lecture favorites</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Rechercher des clips</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Rechercher des listes de lecture</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Enregistrer comme liste de lecture</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Ajouter au juke-box</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Ajouter à mon catalogue</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Conserver ces résultats comme liste de lecture.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Lire ces résultats l'un après l'autre.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Afficher cette recherche dans votre catalogue.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Aucun résultat.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Échec du téléchargement</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>Aucun signal</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>title.playlists</source>
        <translation>Listes de lecture</translation>
    </message>
    <message>
        <source>title.downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>settings.general.about</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Appui prolongé</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Dégradés lissés</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Se déconnecter automatiquement</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Listes de lecture favorites</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Messages courts</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Impossible de rechercher les mises à jour.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Logiciel manquant</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>Un composant n'est pas installé</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Installez le composant manquant pour utiliser cette fonction.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Ouvrir la page de téléchargement ?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>La page s'ouvre dans votre navigateur web.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Ouvrir le navigateur</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Connectez-vous d'abord pour utiliser cette fonction.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Échec de la connexion.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manuelle</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV apporte la télévision numérique sur votre ordinateur.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Regardez, enregistrez et trouvez vos émissions au même endroit.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Mentions légales</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>Aucune source de télévision n'est disponible.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Utiliser le lecteur du service</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Maintenez appuyé pour ouvrir le menu d'un élément.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Lisse les dégradés ; à désactiver sur les ordinateurs lents.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Lire les clips dans le lecteur du service vidéo.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>Code PIN</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Connectez-vous pour partager ce que vous regardez.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Saisissez le code PIN affiché par le service.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Se déconnecter du service.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Se déconnecter à la fermeture du programme.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Télévision</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Rechercher les chaînes</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Rechercher les chaînes que vous pouvez recevoir.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Recommandations</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Disponible en téléchargement</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>Vous pourrez ajouter des comptes plus tard dans les paramètres.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>Une mise à jour est disponible.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Recherche existante</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>Cette recherche est déjà enregistrée.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Configuration réseau</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Connectez le récepteur à votre réseau.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Appuyez sur le bouton lorsque le récepteur est prêt.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Recherche sur le réseau</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Choisir un réseau</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Choisissez le réseau auquel le récepteur doit se connecter.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Saisissez le mot de passe du réseau</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>Une recherche de chaînes remplace la liste de chaînes actuelle.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Les enregistrements en cours s'arrêtent pendant la recherche.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Afficher la suite</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Afficher l'actuel</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Afficher la barre des chaînes</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Afficher la barre des vues</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Médias sociaux</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>recommande</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>de la chaîne</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>le clip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>par</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Fournisseurs</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Émissions favorites</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Enregistrements favoris</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Contenus associés</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Aucun contenu associé n'a été trouvé.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Recherche en cours...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Dim</translation>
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
        <translation>Jeu</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>month.long.august</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>month.long.september</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>month.long.october</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Mise à jour du guide des programmes...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Enregistré le</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Aucun enregistrement.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Programmé</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Aucune sélection.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Nouvellement trouvé</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Récepteur connecté</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Des enregistrements sont en cours.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>Une émission favorite commence.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Retour à VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Chargement des clips...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>Aucun clip.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Impossible de charger les clips.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Allumez le récepteur.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Appuyez sur la touche d'accueil.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Sélectionnez le réseau.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Revenez à VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Balayez latéralement pour changer de chaîne.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Ouvrez la barre des chaînes pour choisir une chaîne.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Ouvrez la fiche pour voir ce que propose l'émission.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>Le guide des programmes indique ce qui passe.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Parcourez le guide avec les touches fléchées.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>Un récepteur a été trouvé sur le réseau. L'utiliser ?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Récepteur de télévision trouvé</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Supprimer ce réseau ?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Réseaux connus</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Réseaux trouvés</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Saisissez le mot de passe du réseau.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Connexion au réseau...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Veuillez patienter pendant la connexion au réseau.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Réseaux disponibles</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Configuration sans fil</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Recherche de réseaux...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Choisir le récepteur</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>Aucune connexion Internet.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Connecté en tant que</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Afficher la chaîne</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Masquer la chaîne</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Chaînes affichées</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Chaînes masquées</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Configuration du récepteur</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Ordre des chaînes</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Utiliser la batterie de l'appareil</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Utiliser le connecteur de la station</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Masquer les stations de radio</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Masquer les chaînes protégées</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Options du guide</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Sélectionnez votre pays</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>Il n'y a plus de place pour les enregistrements.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Stockage plein</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>Aucun clip associé.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Trop de recommandations : %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Chargement des recommandations de %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Échec de l'envoi de l'e-mail.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Envoi de l'e-mail...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>L'adresse e-mail n'est pas valide.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Déjà déconnecté.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Déconnexion de %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Déjà connecté à %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Connecté à %1 en tant que %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Échec de la déconnexion de %1 : %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Déconnecté de %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Impossible d'ouvrir %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Impossible de charger la liste de lecture %1</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>Aucun réseau social n'est sélectionné.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>Le réseau social sélectionné n'est pas disponible.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>Aucun réseau social n'est disponible.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Liste de lecture créée.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Actualisation du catalogue...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 recommande %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 recommande : %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 recommande %2 : %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Contenus associés sur %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Recommander à</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV est connecté au récepteur.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Recherche des chaînes</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Recherche des chaînes : %1 %</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Recherche des chaînes terminée</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Connexion au récepteur...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Le mode réseau est activé</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Écran trop petit</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>Cette taille d'écran n'est pas prise en charge</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Utilisez un écran d'au moins 1024 × 600 pixels.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Désolé, une erreur s'est produite.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Mise à jour du récepteur</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Ne débranchez pas le récepteur pendant la mise à jour.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Échec de la mise à jour du récepteur</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Débranchez le récepteur, rebranchez-le et réessayez.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Mettre à jour le récepteur ?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>Un logiciel plus récent est disponible pour le récepteur. L'installer maintenant ?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Récepteur inconnu</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>Ce récepteur n'est pas pris en charge.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>Aucune connexion</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>Le récepteur est injoignable.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Effacer l'ancienne liste de chaînes lors de la recherche</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Contrôlez la lecture depuis la vue des bonus.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Lecture dans les bonus</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Choisir le récepteur</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Choisissez le récepteur à utiliser sur ce réseau.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Automobile</translation>
    </message>
    <message>
        <source>provider.comedy</source>
        <translation>Comédie</translation>
    </message>
    <message>
        <source>provider.comics</source>
        <translation>Bandes dessinées</translation>
    </message>
    <message>
        <source>provider.edu</source>
        <translation>Éducation</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Sports extrêmes</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Jeunesse</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Sciences et nature</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Divertissement</translation>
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
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>program.info.startsin</source>
        <translation>Commence dans </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Terminé</translation>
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
        <translation>Des enregistrements sont en cours. Voulez-vous quitter ?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>Les enregistrements suivants seront arrêtés :</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Les réglages ne seront pas conservés</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>Impossible d’écrire dans le dossier de données.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>Vous pouvez regarder la télévision, mais vos réglages, vos chaînes et vos enregistrements seront perdus à la fermeture du programme.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ViewBarButtonFactory</name>
    <message>
        <source>button.videocatalog</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>button.programguide</source>
        <translation>Guide TV</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Chaînes</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Recommander</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Chercher chaînes</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Choisir l'heure</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Trouver</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Programmations</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Reculer</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Déprogrammer</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Catalogue vidéo</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Recherche</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Enregistrements programmés</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>Aucun enregistrement.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Aujourd'hui</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Toutes les programmations</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Il y a une semaine</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Il y a deux semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Il y a trois semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Il y a quatre semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Il y a cinq semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Plus anciens</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Tous les enregistrements</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Aujourd'hui</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>Toutes les programmations</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>Il y a une semaine</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Il y a deux semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Il y a trois semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Il y a quatre semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Il y a cinq semaines</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>recordings.playlist.month.august</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>recordings.playlist.month.september</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.october</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Plus anciens</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>Tous les enregistrements</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqué par le contrôle parental</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Touchez pour charger d&apos;autres clips</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>Tous les clips ont été téléchargés</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Impossible de programmer l'enregistrement</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Seules les émissions peuvent être enregistrées.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Impossible de supprimer l'enregistrement programmé</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>L'enregistrement programmé est introuvable.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Impossible de supprimer l'enregistrement</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>L'enregistrement est introuvable.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Enregistrement arrêté : le disque est plein</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>L'espace disque libre est insuffisant.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Un autre enregistrement est déjà programmé à la même heure.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>L'heure de l'enregistrement n'est pas valide.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>Impossible de démarrer l'enregistreur.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>L'enregistreur a signalé une erreur interne.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Accès requis %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Saisissez le code affiché dans votre navigateur :</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>a été recommandé.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>La recommandation a échoué</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>Le service n'est pas prêt.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>Il n'y a rien à recommander.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Recommandés</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Dernière recherche</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Vidéos similaires</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Infos sur l'émission</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Infos sur le clip</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Vidéos similaires</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>Aucune donnée disponible.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Durée : %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Impossible de programmer l'enregistrement</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Seules les émissions peuvent être enregistrées.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Cette fonction n'est pas disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configurez le service correspondant pour utiliser cette fonction.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 commence bientôt.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Contrat de licence</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Accepter</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Mode d'emploi</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuer</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Récepteur réseau</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Allumez le récepteur réseau.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Connectez cet ordinateur au réseau sans fil du récepteur.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Revenez à VemoMTV : il trouve le récepteur tout seul.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>Vous êtes bien connecté au récepteur !</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>À propos de VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuer</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Télévision</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Langue de l'interface</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>La langue des menus et des messages.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Graphismes fluides</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Dessine les menus avec transparence et animations. Désactivez-le sur les ordinateurs lents.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Masquer les stations de radio</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Les stations de radio n'apparaissent pas dans la liste des chaînes.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Masquer les chaînes cryptées</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Les chaînes visibles uniquement avec un abonnement n'apparaissent pas dans la liste des chaînes.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Afficher les sous-titres</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Les sous-titres s'affichent lorsque l'émission en comporte.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Langue du guide des programmes</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Les titres et descriptions des émissions s'affichent dans cette langue lorsque la chaîne la diffuse.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Langue audio</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>La piste sonore jouée en premier lorsque l'émission en a plusieurs.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Langue des sous-titres</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>Les sous-titres affichés en premier lorsque l'émission en a plusieurs.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>La recherche des chaînes cherche les chaînes de ce pays.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Contrôle parental</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Verrouille les émissions au-delà d'une limite d'âge.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Contrôle parental activé</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Les émissions au-delà de la limite d'âge demandent le code PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Limite d'âge</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Les émissions déconseillées en dessous de cet âge sont verrouillées.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Les paramètres ne seront pas conservés</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>Le fichier de paramètres ne peut pas être utilisé en toute sécurité ; il est donc laissé tel quel. Le programme utilise les paramètres par défaut, et les modifications faites maintenant seront perdues à sa fermeture.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Non disponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Cette fonction n'est pas disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Cette fonction n'existe pas dans cette version.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Démarrage de la recherche des chaînes</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>Le récepteur prépare la recherche. Veuillez patienter.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Recherche des chaînes</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Recherche de chaînes en cours</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Recherche des premières chaînes…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Recherche : %n % effectués</numerusform>
            <numerusform>Recherche : %n % effectués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n chaîne trouvée</numerusform>
            <numerusform>%n chaînes trouvées</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Recherche des chaînes terminée</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trouvé : %n chaîne</numerusform>
            <numerusform>Trouvé : %n chaînes</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>La recherche des chaînes a échoué</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Aucune chaîne trouvée. Vérifiez l'antenne et le pays, puis relancez la recherche.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Recherche des chaînes arrêtée</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>La recherche des chaînes a été arrêtée avant la fin.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Recherche des chaînes</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>Vous avez annulé la recherche des chaînes. Relancez-la depuis les réglages.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Recherche du récepteur</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Veuillez brancher votre récepteur DVB-T.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>Aucun récepteur trouvé. Rebranchez-le ou essayez un autre port USB.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Le récepteur n'est pas disponible</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Le récepteur a été débranché. Rebranchez-le pour continuer à regarder.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>L'enregistreur a signalé une erreur interne.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV affiche la télévision numérique terrestre sur votre ordinateur.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Votre récepteur</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Branchez votre récepteur DVB-T et son antenne ; il est détecté tout seul.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Trouver les chaînes</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Ensuite vous choisissez votre pays et les chaînes reçues sont recherchées.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Regarder la télévision</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Placez le pointeur en haut de l'écran pour ouvrir la barre de menu.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Guide et enregistrements</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>Le guide montre ce qui passe maintenant et plus tard ; chaque émission peut y être enregistrée.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Choisissez le pays où vous vous trouvez.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>La recherche complète parcourt toutes les fréquences et dure plus longtemps.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Veuillez brancher votre récepteur DVB-T.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>CtxNameAreaWidget</name>
    <message>
        <source>channel.info.name.notavailable</source>
        <translation>Nom non disponible</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Nom de l'émission non disponible</translation>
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
            <numerusform>%n vue</numerusform>
            <numerusform>%n vues</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Durée : %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>Aucune description disponible</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Arrêter l'enregistrement</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Annuler la programmation</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Favori ajouté</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>Vous le trouverez désormais dans vos favoris.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Favori retiré</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>Il ne fait plus partie de vos favoris.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>Le favori n'a pas pu être modifié</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recommandation</numerusform>
            <numerusform>%n recommandations</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>Aucun signal</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>Aucune vidéo sélectionnée</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Choisissez une vidéo dans la liste pour la lire.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Une mise à jour est disponible</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Télécharger la nouvelle version maintenant ?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>La mise à jour est prête</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Le programme se ferme pour installer la mise à jour.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>La mise à jour n'a pas pu être téléchargée.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trouvé : %n chaîne</numerusform>
            <numerusform>Trouvé : %n chaînes</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Aucune chaîne n'a été trouvée.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Recherche des chaînes</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Recherche des chaînes terminée</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Chaîne verrouillée</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Le contrôle parental bloque ce programme.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>Cette fonction n'est pas disponible</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Configurez le service correspondant pour utiliser cette fonction.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Récepteur non connecté</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Branchez le récepteur TV pour regarder la télévision.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>L'enregistreur a signalé une erreur interne.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Trouvé : %n chaîne</numerusform>
            <numerusform>Trouvé : %n chaînes</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>Aucune chaîne n'a été trouvée.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Recherche des chaînes</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Recherche des chaînes terminée</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>L'enregistrement commence</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>L'enregistrement va commencer.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Enregistrement démarré</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>Le programme est en cours d'enregistrement.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Enregistrement terminé</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>L'enregistrement se trouve dans vos enregistrements.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Enregistrement programmé supprimé</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>Le programme ne sera pas enregistré.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 commence bientôt.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>Une mise à jour est disponible</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Télécharger la nouvelle version maintenant ?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>La mise à jour est prête</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>Le programme se ferme pour installer la mise à jour.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Échec de la mise à jour</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>La mise à jour n'a pas pu être téléchargée.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Batterie faible</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Niveau de batterie %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Réception</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Signal faible</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Déplacez l'antenne pour une meilleure image.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Bloqué par le contrôle parental</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Choisissez un jour et une heure</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Maintenant</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Guide des programmes</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Récepteur trouvé</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Récepteurs trouvés</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Recommander via</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recommandé par</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter n'est pas disponible</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook n'est pas disponible</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn n'est pas disponible</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Cliquez pour vous connecter</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Non connecté</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 demande un accès</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Saisissez le code affiché par votre navigateur :</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>La recommandation a échoué</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>Ce que vous vouliez recommander n'est plus disponible.</translation>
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
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recommandé par</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Récepteur réseau</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Sélection :</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audiodescription</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Sélection :</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Rechercher les chaînes</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Saisissez le code PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Contrôle parental activé</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Limite d&apos;âge</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Rechercher une version plus récente du programme.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Recherche d&apos;une mise à jour…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Une version plus récente est disponible.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>Vous avez la dernière version.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>Le serveur de mise à jour est injoignable.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>Le téléchargement a été annulé.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Téléchargement de la mise à jour</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>Le téléchargement a échoué ou le paquet n&apos;a pas passé la vérification.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>La mise à jour est prête à être installée.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Installer</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Récepteurs</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Récepteurs trouvés</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Utilisé :</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Sélection de %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>Le récepteur a été réglé.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>Le récepteur a été choisi. Veuillez redémarrer VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>Le récepteur n&apos;a pas pu être réglé.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>Les récepteurs ont été réinitialisés. Veuillez redémarrer VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>Les récepteurs n&apos;ont pas pu être réinitialisés.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Réseaux vus par le récepteur</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Réseaux configurés dans le récepteur</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Récepteur</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Oublier</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Clé du réseau %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Veuillez connecter cet ordinateur à %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>L&apos;adresse du récepteur a été réglée.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>L&apos;adresse du récepteur n&apos;a pas pu être réglée.</translation>
    </message>
</context>
</TS>
