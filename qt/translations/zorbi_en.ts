<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ExternalStrings</name>
    <message numerus="yes">
        <source>time.hoursago%n</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>activedownloadsinfo%n</source>
        <translation>
            <numerusform>%n download in progress</numerusform>
            <numerusform>%n downloads in progress</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recommendation</numerusform>
            <numerusform>%n recommendations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Searching: %n% done</numerusform>
            <numerusform>Searching: %n% done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n channel found</numerusform>
            <numerusform>%n channels found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Found %n channel</numerusform>
            <numerusform>Found %n channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>Starts in %n day</numerusform>
            <numerusform>Starts in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>Starts in %n hour</numerusform>
            <numerusform>Starts in %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend.info.recommendby%n</source>
        <translation>
            <numerusform>Recommended by %n friend</numerusform>
            <numerusform>Recommended by %n friends</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.minutes%n</source>
        <translation>
            <numerusform>Starts in %n minute</numerusform>
            <numerusform>Starts in %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby%n</source>
        <translation>
            <numerusform>Recommended by %n friend</numerusform>
            <numerusform>Recommended by %n friends</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>time_hoursago%n</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommendation_info_count%n</source>
        <translation>
            <numerusform>%n recommendation</numerusform>
            <numerusform>%n recommendations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>extras_clip_info_viewcount%n</source>
        <translation>
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_progress%n</source>
        <translation>
            <numerusform>Searching: %n% done</numerusform>
            <numerusform>Searching: %n% done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_found%n</source>
        <translation>
            <numerusform>%n channel found</numerusform>
            <numerusform>%n channels found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch_foundchannels%n</source>
        <translation>
            <numerusform>Found %n channel</numerusform>
            <numerusform>Found %n channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_days%n</source>
        <translation>
            <numerusform>Starts in %n day</numerusform>
            <numerusform>Starts in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_hours%n</source>
        <translation>
            <numerusform>Starts in %n hour</numerusform>
            <numerusform>Starts in %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program_info_starts_minutes%n</source>
        <translation>
            <numerusform>Starts in %n minute</numerusform>
            <numerusform>Starts in %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>recommend_info_recommendby_%n</source>
        <translation>
            <numerusform>Recommended by %n friend</numerusform>
            <numerusform>Recommended by %n friends</numerusform>
        </translation>
    </message>
    <message>
        <source>contentengine.playlist.preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>editdialog.addplaylists</source>
        <translation>Add playlists</translation>
    </message>
    <message>
        <source>info.nocontent.downloads</source>
        <translation>Nothing is being downloaded.</translation>
    </message>
    <message>
        <source>info.nocontent.favorites</source>
        <translation>You have no favourites yet.</translation>
    </message>
    <message>
        <source>clip.info.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>reminder.starts</source>
        <translation>Starts soon</translation>
    </message>
    <message>
        <source>recommend.info.needsaccess</source>
        <translation>Log in to see recommendations.</translation>
    </message>
    <message>
        <source>extras.clip.info.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>EnduserLicenseAgreement</source>
        <translation>End-user licence agreement</translation>
    </message>
    <message>
        <source>AboutZorbi</source>
        <translation>About VemoMTV</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.title</source>
        <translation>Home screen</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.description</source>
        <translation>Your channels and clips are gathered on the home screen.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.title</source>
        <translation>Scrolling</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.scrolling.description</source>
        <translation>Drag or use the arrow keys to move through the rows.</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.title</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>intro.instructions.homescreen.edit.description</source>
        <translation>Press and hold an item to move or remove it.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.title</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.description</source>
        <translation>The catalogue lists your playlists by category.</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.title</source>
        <translation>Editing the catalogue</translation>
    </message>
    <message>
        <source>intro.instructions.catalog.edit.description</source>
        <translation>Add, rename or remove playlists here.</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.title</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>intro.instructions.categoryview.description</source>
        <translation>Pick a category to see its clips.</translation>
    </message>
    <message>
        <source>intro.instructions.search.title</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>intro.instructions.search.description</source>
        <translation>Type a few words to find clips.</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.title</source>
        <translation>Saving a search</translation>
    </message>
    <message>
        <source>intro.instructions.saveplaylist.description</source>
        <translation>Keep a search as a playlist to follow it later.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.title</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>intro.instructions.extrasview.description</source>
        <translation>Extras show more about what you are watching.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.title</source>
        <translation>Related clips</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewrelated.description</source>
        <translation>Clips related to the programme appear here.</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.title</source>
        <translation>Information card</translation>
    </message>
    <message>
        <source>intro.instructions.watchvideoinfocard.description</source>
        <translation>The card tells what is on and what comes next.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.title</source>
        <translation>Player controls</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackplayercontrols.description</source>
        <translation>Pause, seek and change the volume from the control bar.</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.title</source>
        <translation>Clip bar</translation>
    </message>
    <message>
        <source>intro.instructions.videoplaybackclipbar.description</source>
        <translation>The clip bar shows the other clips of the playlist.</translation>
    </message>
    <message>
        <source>intro.title.loginaccounts</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>channelsearch.frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>channelsearch.found</source>
        <translation>Channels found</translation>
    </message>
    <message>
        <source>catalog.youtubesearches</source>
        <translation>Video searches</translation>
    </message>
    <message>
        <source>catalog.mysearches</source>
        <translation>My searches</translation>
    </message>
    <message>
        <source>catalog.favorite</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>catalog.tv</source>
        <translation>Television</translation>
    </message>
    <message>
        <source>catalog.personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>recommend.alreadyrecommended</source>
        <translation>Already recommended</translation>
    </message>
    <message>
        <source>batterylevel.info.text</source>
        <translation>Battery level</translation>
    </message>
    <message>
        <source>title.receiversetup</source>
        <translation>Receiver set-up</translation>
    </message>
    <message>
        <source>settings.category.youtube.title</source>
        <translation>Video service</translation>
    </message>
    <message>
        <source>settings.youtube.login.description</source>
        <translation>Log in to the video service to see your own playlists.</translation>
    </message>
    <message>
        <source>catalog.youtubefavoritess</source>
        <translation>Video favourites</translation>
    </message>
    <message>
        <source>catalog.youtubenewsubscribed</source>
        <translation>New from subscriptions</translation>
    </message>
    <message>
        <source>title.catalog</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>title.help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>title.myzorbi</source>
        <translation>My VemoMTV</translation>
    </message>
    <message>
        <source>title.favoriteplaylists</source>
        <translation>Favourite playlists</translation>
    </message>
    <message>
        <source>title.clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>search.searchclips</source>
        <translation>Search clips</translation>
    </message>
    <message>
        <source>search.searchplaylists</source>
        <translation>Search playlists</translation>
    </message>
    <message>
        <source>general.new</source>
        <translation>New</translation>
    </message>
    <message>
        <source>search.saveplaylists</source>
        <translation>Save as playlist</translation>
    </message>
    <message>
        <source>search.addtojukebox</source>
        <translation>Add to jukebox</translation>
    </message>
    <message>
        <source>search.addtomycatalog</source>
        <translation>Add to my catalogue</translation>
    </message>
    <message>
        <source>search.saveplaylists.desc</source>
        <translation>Keep these results as a playlist.</translation>
    </message>
    <message>
        <source>search.addtojukebox.desc</source>
        <translation>Play these results one after another.</translation>
    </message>
    <message>
        <source>search.addtomycatalog.desc</source>
        <translation>Show this search in your catalogue.</translation>
    </message>
    <message>
        <source>search.noresults</source>
        <translation>Nothing was found.</translation>
    </message>
    <message>
        <source>mmg.clipdownloadfailed.short</source>
        <translation>Download failed</translation>
    </message>
    <message>
        <source>messages.nosignalplaying</source>
        <translation>No signal</translation>
    </message>
    <message>
        <source>title.social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>title.services</source>
        <translation>Services</translation>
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
        <translation>About</translation>
    </message>
    <message>
        <source>settings.general.info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>settings.tapandhold</source>
        <translation>Tap and hold</translation>
    </message>
    <message>
        <source>settings.smoothgradients</source>
        <translation>Smooth gradients</translation>
    </message>
    <message>
        <source>settings.logout</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>settings.autologout</source>
        <translation>Log out automatically</translation>
    </message>
    <message>
        <source>editdialog.favorite.playlists</source>
        <translation>Favourite playlists</translation>
    </message>
    <message>
        <source>settings.category.twitter.title</source>
        <translation>Short messages</translation>
    </message>
    <message>
        <source>application.update.check.problem</source>
        <translation>Could not check for updates.</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.header</source>
        <translation>Software missing</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.subheader</source>
        <translation>A component is not installed</translation>
    </message>
    <message>
        <source>dialog.missingsoftware.body</source>
        <translation>Install the missing component to use this feature.</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.subheader</source>
        <translation>Open the download page?</translation>
    </message>
    <message>
        <source>dialog.missingsoftwareconfirm.body</source>
        <translation>The page opens in your web browser.</translation>
    </message>
    <message>
        <source>button.launchbrowser</source>
        <translation>Open browser</translation>
    </message>
    <message>
        <source>dialog.not.logged.header</source>
        <translation>Not logged in</translation>
    </message>
    <message>
        <source>dialog.not.logged.body</source>
        <translation>Log in first to use this feature.</translation>
    </message>
    <message>
        <source>button.login</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>message.login.failed</source>
        <translation>Logging in failed.</translation>
    </message>
    <message>
        <source>button.quick</source>
        <translation>Quick</translation>
    </message>
    <message>
        <source>button.manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>messages.abouttitle</source>
        <translation>About</translation>
    </message>
    <message>
        <source>messages.about1</source>
        <translation>VemoMTV brings digital television to your computer.</translation>
    </message>
    <message>
        <source>messages.about2</source>
        <translation>Watch, record and find programmes in one place.</translation>
    </message>
    <message>
        <source>messages.aboutlink1</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>messages.aboutlink2</source>
        <translation>Legal notice</translation>
    </message>
    <message>
        <source>messages.noactivebroadcastplugins</source>
        <translation>No television source is available.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer</source>
        <translation>Use the service's own player</translation>
    </message>
    <message>
        <source>settings.tapandhold.description</source>
        <translation>Press and hold to open an item's menu.</translation>
    </message>
    <message>
        <source>settings.smoothgradients.description</source>
        <translation>Draw gradients smoothly; turn off on slow computers.</translation>
    </message>
    <message>
        <source>settings.useyoutubeplayer.description</source>
        <translation>Play clips in the video service's own player.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode</source>
        <translation>PIN code</translation>
    </message>
    <message>
        <source>settings.twitter.login.description</source>
        <translation>Log in to share what you watch.</translation>
    </message>
    <message>
        <source>settings.twitter.pincode.description</source>
        <translation>Type the PIN code the service showed you.</translation>
    </message>
    <message>
        <source>settings.twitter.logout.description</source>
        <translation>Log out from the service.</translation>
    </message>
    <message>
        <source>settings.twitter.autologout.description</source>
        <translation>Log out when the program closes.</translation>
    </message>
    <message>
        <source>settings.broadcast</source>
        <translation>Television</translation>
    </message>
    <message>
        <source>settings.broadcast.discover</source>
        <translation>Search channels</translation>
    </message>
    <message>
        <source>settings.broadcast.discover.description</source>
        <translation>Search for the channels you can receive.</translation>
    </message>
    <message>
        <source>messages.recommendations</source>
        <translation>Recommendations</translation>
    </message>
    <message>
        <source>messages.availablefordownload</source>
        <translation>Available for download</translation>
    </message>
    <message>
        <source>message.login.define.accounts.later</source>
        <translation>You can add accounts later in the settings.</translation>
    </message>
    <message>
        <source>button.send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>update.info.available.android.market</source>
        <translation>An update is available.</translation>
    </message>
    <message>
        <source>search.already.exists.dialog.title</source>
        <translation>Search exists</translation>
    </message>
    <message>
        <source>search.already.exists.message</source>
        <translation>This search is already saved.</translation>
    </message>
    <message>
        <source>intro.title.network.mode.setup</source>
        <translation>Network set-up</translation>
    </message>
    <message>
        <source>button.setup</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>network.setup.instructions</source>
        <translation>Connect the receiver to your network.</translation>
    </message>
    <message>
        <source>network.setup.button.instructions</source>
        <translation>Press the button when the receiver is ready.</translation>
    </message>
    <message>
        <source>network.setup.search</source>
        <translation>Searching the network</translation>
    </message>
    <message>
        <source>network.setup.choose</source>
        <translation>Choose a network</translation>
    </message>
    <message>
        <source>network.setup.choose.help</source>
        <translation>Pick the network the receiver should join.</translation>
    </message>
    <message>
        <source>network.setup.type.password</source>
        <translation>Type the network password</translation>
    </message>
    <message>
        <source>scan.warning.description</source>
        <translation>A channel search replaces the current channel list.</translation>
    </message>
    <message>
        <source>scan.warning.activerecordings.text</source>
        <translation>Recordings in progress stop during the search.</translation>
    </message>
    <message>
        <source>button.shownext</source>
        <translation>Show next</translation>
    </message>
    <message>
        <source>button.showcurrent</source>
        <translation>Show current</translation>
    </message>
    <message>
        <source>tip.button.show.channelbar</source>
        <translation>Show the channel bar</translation>
    </message>
    <message>
        <source>tip.button.show.viewbar</source>
        <translation>Show the view bar</translation>
    </message>
    <message>
        <source>title.socialmedia</source>
        <translation>Social media</translation>
    </message>
    <message>
        <source>recommends.text</source>
        <translation>recommends</translation>
    </message>
    <message>
        <source>fromchannel.text</source>
        <translation>from channel</translation>
    </message>
    <message>
        <source>clip.text</source>
        <translation>clip</translation>
    </message>
    <message>
        <source>via.text</source>
        <translation>via</translation>
    </message>
    <message>
        <source>providers.title</source>
        <translation>Providers</translation>
    </message>
    <message>
        <source>favoriteprograms.title</source>
        <translation>Favourite programmes</translation>
    </message>
    <message>
        <source>favoriterecordings.title</source>
        <translation>Favourite recordings</translation>
    </message>
    <message>
        <source>related.title</source>
        <translation>Related</translation>
    </message>
    <message>
        <source>norelated.text</source>
        <translation>Nothing related was found.</translation>
    </message>
    <message>
        <source>searching.text</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>day.long.sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>day.long.monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>day.long.tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>day.long.wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>day.long.thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>day.long.friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>day.long.saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>day.short.sun</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>day.short.mon</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>day.short.tue</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>day.short.wed</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>day.short.thu</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>day.short.fri</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>day.short.sat</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>month.long.january</source>
        <translation>January</translation>
    </message>
    <message>
        <source>month.long.february</source>
        <translation>February</translation>
    </message>
    <message>
        <source>month.long.march</source>
        <translation>March</translation>
    </message>
    <message>
        <source>month.long.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>month.long.may</source>
        <translation>May</translation>
    </message>
    <message>
        <source>month.long.june</source>
        <translation>June</translation>
    </message>
    <message>
        <source>month.long.july</source>
        <translation>July</translation>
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
        <translation>October</translation>
    </message>
    <message>
        <source>month.long.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>month.long.december</source>
        <translation>December</translation>
    </message>
    <message>
        <source>button.help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>programguide.updating.text</source>
        <translation>Updating the programme guide...</translation>
    </message>
    <message>
        <source>recordedon.text</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>No recordings.</translation>
    </message>
    <message>
        <source>scheduled.text</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>noselecteditem.text</source>
        <translation>Nothing selected.</translation>
    </message>
    <message>
        <source>justfound.text</source>
        <translation>Just found</translation>
    </message>
    <message>
        <source>receiver.connected.text</source>
        <translation>Receiver connected</translation>
    </message>
    <message>
        <source>dialog.text.activerecordings</source>
        <translation>Recordings are in progress.</translation>
    </message>
    <message>
        <source>dialog.text.favorite.starting</source>
        <translation>A favourite programme is starting.</translation>
    </message>
    <message>
        <source>dialog.text.returntozorbi</source>
        <translation>Return to VemoMTV</translation>
    </message>
    <message>
        <source>loadingclips.text</source>
        <translation>Loading clips...</translation>
    </message>
    <message>
        <source>noclips.text</source>
        <translation>No clips.</translation>
    </message>
    <message>
        <source>error.loadingclips.text</source>
        <translation>Clips could not be loaded.</translation>
    </message>
    <message>
        <source>receiversetup.turnreceiveron.text</source>
        <translation>Turn the receiver on.</translation>
    </message>
    <message>
        <source>receiversetup.presshomekey.text</source>
        <translation>Press the home key.</translation>
    </message>
    <message>
        <source>receiversetup.selectenetwork.text</source>
        <translation>Select the network.</translation>
    </message>
    <message>
        <source>receiversetup.returntozorbi.text</source>
        <translation>Return to VemoMTV.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channels</source>
        <translation>Swipe sideways to change the channel.</translation>
    </message>
    <message>
        <source>instructiontext.switching.channelbar</source>
        <translation>Open the channel bar to pick a channel.</translation>
    </message>
    <message>
        <source>instructiontext.program.features</source>
        <translation>Open the card for what the programme offers.</translation>
    </message>
    <message>
        <source>instructiontext.programguide</source>
        <translation>The programme guide shows what is on.</translation>
    </message>
    <message>
        <source>instructiontext.programguide.use</source>
        <translation>Move through the guide with the arrow keys.</translation>
    </message>
    <message>
        <source>button.controls</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>button.menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>found.receiver.mdns.would.like.to.use</source>
        <translation>A receiver was found on the network. Use it?</translation>
    </message>
    <message>
        <source>found.tv.receiver</source>
        <translation>Television receiver found</translation>
    </message>
    <message>
        <source>do.you.wish.to.remove.network</source>
        <translation>Remove this network?</translation>
    </message>
    <message>
        <source>known.networks.title</source>
        <translation>Known networks</translation>
    </message>
    <message>
        <source>discovered.networks.title</source>
        <translation>Networks found</translation>
    </message>
    <message>
        <source>wifi.please.enter.password.text</source>
        <translation>Type the password of the network.</translation>
    </message>
    <message>
        <source>joining.network.text</source>
        <translation>Joining the network...</translation>
    </message>
    <message>
        <source>wait.joining.wifi.network.text</source>
        <translation>Please wait while the network is joined.</translation>
    </message>
    <message>
        <source>available.wifi.networks</source>
        <translation>Available networks</translation>
    </message>
    <message>
        <source>wifi.setup.title</source>
        <translation>Wireless set-up</translation>
    </message>
    <message>
        <source>searching.available.wifi.networks.text</source>
        <translation>Searching for networks...</translation>
    </message>
    <message>
        <source>intro.title.chooseReceiverType</source>
        <translation>Choose the receiver</translation>
    </message>
    <message>
        <source>question.are_you_sure</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>delete.text</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>no.internet.connection</source>
        <translation>No internet connection.</translation>
    </message>
    <message>
        <source>logged.in.as.text</source>
        <translation>Logged in as</translation>
    </message>
    <message>
        <source>button.done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>button.show_service</source>
        <translation>Show channel</translation>
    </message>
    <message>
        <source>button.hide_service</source>
        <translation>Hide channel</translation>
    </message>
    <message>
        <source>settings.channel_order.shown_services</source>
        <translation>Shown channels</translation>
    </message>
    <message>
        <source>settings.channel_order.hidden_services</source>
        <translation>Hidden channels</translation>
    </message>
    <message>
        <source>receiver.setup</source>
        <translation>Receiver set-up</translation>
    </message>
    <message>
        <source>title.channel_order</source>
        <translation>Channel order</translation>
    </message>
    <message>
        <source>use.device.battery.text</source>
        <translation>Use the device battery</translation>
    </message>
    <message>
        <source>use.30pin.connector.text</source>
        <translation>Use the dock connector</translation>
    </message>
    <message>
        <source>hide.radio.channels.text</source>
        <translation>Hide radio channels</translation>
    </message>
    <message>
        <source>hide.protected.channels</source>
        <translation>Hide protected channels</translation>
    </message>
    <message>
        <source>program.guide.view.options.title</source>
        <translation>Guide options</translation>
    </message>
    <message>
        <source>scan.select.country.text</source>
        <translation>Select your country</translation>
    </message>
    <message>
        <source>messages.nostorage</source>
        <translation>There is no room left for recordings.</translation>
    </message>
    <message>
        <source>messages.nostorage.title</source>
        <translation>Storage full</translation>
    </message>
    <message>
        <source>toast.no_related_videos</source>
        <translation>No related clips.</translation>
    </message>
    <message>
        <source>toast.too_many_recommendations_%1</source>
        <translation>Too many recommendations: %1</translation>
    </message>
    <message>
        <source>toast.loading_recommend_content_%1</source>
        <translation>Loading recommendations from %1</translation>
    </message>
    <message>
        <source>toast.sending_email_failed</source>
        <translation>Sending the e-mail failed.</translation>
    </message>
    <message>
        <source>toast.sending_email</source>
        <translation>Sending the e-mail...</translation>
    </message>
    <message>
        <source>toast.invalid_email</source>
        <translation>The e-mail address is not valid.</translation>
    </message>
    <message>
        <source>toast.already_logged_out</source>
        <translation>Already logged out.</translation>
    </message>
    <message>
        <source>toast.logging_out_from_%1</source>
        <translation>Logging out from %1</translation>
    </message>
    <message>
        <source>toast.already_authenticated_%1</source>
        <translation>Already logged in to %1</translation>
    </message>
    <message>
        <source>toast.logging_in_to_%1</source>
        <translation>Logging in to %1</translation>
    </message>
    <message>
        <source>toast.logged_in_to_%1_%2</source>
        <translation>Logged in to %1 as %2</translation>
    </message>
    <message>
        <source>toast.error_logout_%1_%2</source>
        <translation>Logging out from %1 failed: %2</translation>
    </message>
    <message>
        <source>toast.logged_out_from_%1_%2</source>
        <translation>Logged out from %1 (%2)</translation>
    </message>
    <message>
        <source>toast.error_opening_uri_%1</source>
        <translation>Could not open %1</translation>
    </message>
    <message>
        <source>toast.playlist_load_failed_%1</source>
        <translation>Playlist %1 could not be loaded</translation>
    </message>
    <message>
        <source>toast.no_social_media_selected</source>
        <translation>No social service is selected.</translation>
    </message>
    <message>
        <source>toast.selected_social_media_not_available</source>
        <translation>The selected social service is not available.</translation>
    </message>
    <message>
        <source>toast.no_social_media_available</source>
        <translation>No social service is available.</translation>
    </message>
    <message>
        <source>toast.created_playlist</source>
        <translation>Playlist created.</translation>
    </message>
    <message>
        <source>toast.refresing_mmg</source>
        <translation>Refreshing the catalogue...</translation>
    </message>
    <message>
        <source>toast.got_recommendation_%1_%2</source>
        <translation>%1 recommends %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_message_%1_%2</source>
        <translation>%1 recommends: %2</translation>
    </message>
    <message>
        <source>toast.got_recommendation_program_message_%1_%2_%3</source>
        <translation>%1 recommends %2: %3</translation>
    </message>
    <message>
        <source>msg_plugin_related_%1</source>
        <translation>Related on %1</translation>
    </message>
    <message>
        <source>msg_not_available</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>msg_recommend_to</source>
        <translation>Recommend to</translation>
    </message>
    <message>
        <source>msg_zorbi_conected_to_device</source>
        <translation>VemoMTV is connected to the receiver.</translation>
    </message>
    <message>
        <source>msg_scanning</source>
        <translation>Searching channels</translation>
    </message>
    <message>
        <source>msg_scanning_percent_%1</source>
        <translation>Searching channels: %1%</translation>
    </message>
    <message>
        <source>msg_scanning_completed</source>
        <translation>Channel search completed</translation>
    </message>
    <message>
        <source>msg_connecting_devices</source>
        <translation>Connecting to the receiver...</translation>
    </message>
    <message>
        <source>msg_network_mode_up</source>
        <translation>Network mode is on</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.header</source>
        <translation>Screen too small</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.subheader</source>
        <translation>This screen size is not supported</translation>
    </message>
    <message>
        <source>dialog.screensizenotsupported.body</source>
        <translation>Use a screen of at least 1024 by 600 pixels.</translation>
    </message>
    <message>
        <source>messages.zorbi.apologizes</source>
        <translation>Sorry, something went wrong.</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.title</source>
        <translation>Updating the receiver</translation>
    </message>
    <message>
        <source>firmware.upgrade.started.message</source>
        <translation>Do not unplug the receiver while it is updated.</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.title</source>
        <translation>Receiver update failed</translation>
    </message>
    <message>
        <source>firmware.upgrade.failed.message</source>
        <translation>Unplug the receiver, plug it in again and retry.</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.title</source>
        <translation>Update the receiver?</translation>
    </message>
    <message>
        <source>firmware.upgrade.question.message</source>
        <translation>A newer receiver software is available. Install it now?</translation>
    </message>
    <message>
        <source>unknown.receiver.title</source>
        <translation>Unknown receiver</translation>
    </message>
    <message>
        <source>unknown.receiver.message</source>
        <translation>This receiver is not supported.</translation>
    </message>
    <message>
        <source>failure.connect.receiver.title</source>
        <translation>No connection</translation>
    </message>
    <message>
        <source>failure.connect.receiver.message</source>
        <translation>The receiver could not be reached.</translation>
    </message>
    <message>
        <source>delete.database.on.scan</source>
        <translation>Delete the old channel list when searching</translation>
    </message>
    <message>
        <source>button.yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>button.no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.description</source>
        <translation>Control playback from the extras view.</translation>
    </message>
    <message>
        <source>intro.instructions.extrasviewplayercontrol.title</source>
        <translation>Playback in extras</translation>
    </message>
    <message>
        <source>network.setup.choose.device</source>
        <translation>Choose the receiver</translation>
    </message>
    <message>
        <source>network.setup.choose.device.help</source>
        <translation>Pick the receiver to use on this network.</translation>
    </message>
    <message>
        <source>provider.cars</source>
        <translation>Cars</translation>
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
        <translation>Education</translation>
    </message>
    <message>
        <source>provider.extremesports</source>
        <translation>Extreme sports</translation>
    </message>
    <message>
        <source>provider.fashion</source>
        <translation>Fashion</translation>
    </message>
    <message>
        <source>provider.kids</source>
        <translation>Kids</translation>
    </message>
    <message>
        <source>provider.news</source>
        <translation>News</translation>
    </message>
    <message>
        <source>provider.scienceandnature</source>
        <translation>Science and nature</translation>
    </message>
    <message>
        <source>provider.shows</source>
        <translation>Shows</translation>
    </message>
    <message>
        <source>provider.sports </source>
        <translation>Sports</translation>
    </message>
</context>
<context>
    <name>ProgressInfoAreaLogic</name>
    <message numerus="yes">
        <source>program.info.starts.days%n</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>program.info.starts.hours%n</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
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
        <translation>Starts in </translation>
    </message>
    <message>
        <source>program.info.ended</source>
        <translation>Ended</translation>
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
        <translation>Recordings are running. Do you want to quit?</translation>
    </message>
    <message>
        <source>messagecard.confirm.following.recordings.stop</source>
        <translation>The following recordings will be stopped:</translation>
    </message>
    <message>
        <source>storage.notkept.title</source>
        <translation>Settings will not be kept</translation>
    </message>
    <message>
        <source>storage.notkept.subtitle</source>
        <translation>The data folder cannot be written to.</translation>
    </message>
    <message>
        <source>storage.notkept.info</source>
        <translation>You can watch television, but your settings, channels and recordings will be lost when the program ends.</translation>
    </message>
</context>
<context>
    <name>ZorbiMainWindow</name>
    <message>
        <source>Always on top</source>
        <translation>Always on top</translation>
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
        <translation>Cancel</translation>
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
        <translation>TV guide</translation>
    </message>
    <message>
        <source>button.channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>button.volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>button.search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>button.settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>button.exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>button.extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>button.favorite.add</source>
        <translation>Add favourite</translation>
    </message>
    <message>
        <source>button.recommend</source>
        <translation>Recommend</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Channel search</translation>
    </message>
    <message>
        <source>button.apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>button.windowmode</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>button.selecttime</source>
        <translation>Select time</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>button.recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>button.find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>button.close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>button.previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>button.next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>button.record.remove</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>button.record.play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>button.schedulings</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>playercontrol.button.pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>playercontrol.button.forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>playercontrol.button.backward</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancel timer</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MMGView</name>
    <message>
        <source>videocatalog.title</source>
        <translation>Video catalogue</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.list</source>
        <translation>List</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>videocatalog.viewmode.preview</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>search.title</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>RecView</name>
    <message>
        <source>recordings.title</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>schedulings.title</source>
        <translation>Scheduled recordings</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>norecordings.text</source>
        <translation>No recordings.</translation>
    </message>
</context>
<context>
    <name>RecViewHeaderSection</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>All schedulings</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>A week ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Two weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Three weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Four weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Five weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>January</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>February</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>March</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>May</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>June</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>July</translation>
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
        <translation>October</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>December</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Older</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>All recordings</translation>
    </message>
</context>
<context>
    <name>PlaylistObject</name>
    <message>
        <source>recordings.playlist.today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>recordings.playlist.tomorrow</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>schedulings.playlist.monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>schedulings.playlist.tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>schedulings.playlist.wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>schedulings.playlist.thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>schedulings.playlist.friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>schedulings.playlist.saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>schedulings.playlist.sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>schedulings.playlist.all</source>
        <translation>All schedulings</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.this</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.one</source>
        <translation>A week ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.two</source>
        <translation>Two weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.three</source>
        <translation>Three weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.four</source>
        <translation>Four weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.weeks.five</source>
        <translation>Five weeks ago</translation>
    </message>
    <message>
        <source>recordings.playlist.month.january</source>
        <translation>January</translation>
    </message>
    <message>
        <source>recordings.playlist.month.february</source>
        <translation>February</translation>
    </message>
    <message>
        <source>recordings.playlist.month.march</source>
        <translation>March</translation>
    </message>
    <message>
        <source>recordings.playlist.month.april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>recordings.playlist.month.may</source>
        <translation>May</translation>
    </message>
    <message>
        <source>recordings.playlist.month.june</source>
        <translation>June</translation>
    </message>
    <message>
        <source>recordings.playlist.month.july</source>
        <translation>July</translation>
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
        <translation>October</translation>
    </message>
    <message>
        <source>recordings.playlist.month.november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>recordings.playlist.month.december</source>
        <translation>December</translation>
    </message>
    <message>
        <source>recordings.playlist.older</source>
        <translation>Older</translation>
    </message>
    <message>
        <source>recordings.playlist.all</source>
        <translation>All recordings</translation>
    </message>
</context>
<context>
    <name>RecViewItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Blocked by parental control</translation>
    </message>
</context>
<context>
    <name>ClipItemDelegate</name>
    <message>
        <source>clip.tap.info</source>
        <translation>Tap to load more clips</translation>
    </message>
    <message>
        <source>clip.nomore.info</source>
        <translation>All clips have been downloaded</translation>
    </message>
</context>
<context>
    <name>RecorderHandler</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Recording could not be scheduled</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Only programmes can be recorded.</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.heading</source>
        <translation>Scheduled recording could not be removed</translation>
    </message>
    <message>
        <source>recording.timer.remove.failed.recording.not.found</source>
        <translation>The scheduled recording was not found.</translation>
    </message>
    <message>
        <source>recording.remove.failed.heading</source>
        <translation>Recording could not be deleted</translation>
    </message>
    <message>
        <source>recording.remove.failed.recording.not.found</source>
        <translation>The recording was not found.</translation>
    </message>
    <message>
        <source>recording.devicefull.heading</source>
        <translation>Recording stopped: the disk is full</translation>
    </message>
    <message>
        <source>recorder.error.insufficientdiskspace</source>
        <translation>There is not enough free disk space.</translation>
    </message>
    <message>
        <source>recorder.error.conflictingtimer</source>
        <translation>Another recording is scheduled at the same time.</translation>
    </message>
    <message>
        <source>recorder.error.invalidtime</source>
        <translation>The time of the recording is not valid.</translation>
    </message>
    <message>
        <source>recorder.error.init</source>
        <translation>The recorder could not be started.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>The recorder reported an internal error.</translation>
    </message>
</context>
<context>
    <name>SocialMediaPluginHandler</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>Access needed %1</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Enter the code shown in your browser:</translation>
    </message>
    <message>
        <source>recommend.hasbeenrecommended</source>
        <translation>has been recommended.</translation>
    </message>
    <message>
        <source>recommend.failed</source>
        <translation>Recommendation failed</translation>
    </message>
    <message>
        <source>recommend.pluginnotinitialized</source>
        <translation>The service is not ready.</translation>
    </message>
    <message>
        <source>recommend.contentempty</source>
        <translation>There is nothing to recommend.</translation>
    </message>
</context>
<context>
    <name>CeHandler</name>
    <message>
        <source>contentengine.playlist.favorite</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>contentengine.playlist.recommended</source>
        <translation>Recommended</translation>
    </message>
</context>
<context>
    <name>StreamingPluginHandler</name>
    <message>
        <source>contentengine.playlist.lastsearch</source>
        <translation>Last search</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Related videos</translation>
    </message>
</context>
<context>
    <name>ExtrasViewControl</name>
    <message>
        <source>extras.tab.programinfo</source>
        <translation>Programme info</translation>
    </message>
    <message>
        <source>extras.tab.clipinfo</source>
        <translation>Clip info</translation>
    </message>
    <message>
        <source>extras.tab.relatedvideos</source>
        <translation>Related videos</translation>
    </message>
</context>
<context>
    <name>ExtrasView</name>
    <message>
        <source>button.close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ExtrMediaInfoWidget</name>
    <message>
        <source>extras.info.nodata</source>
        <translation>No data available.</translation>
    </message>
</context>
<context>
    <name>ExtrClipInfoWidget</name>
    <message>
        <source>extras.clip.info.duration%1</source>
        <translation>Duration: %1</translation>
    </message>
    <message numerus="yes">
        <source>extras.clip.info.viewcount%n</source>
        <translation>
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CtxMainCardControl</name>
    <message>
        <source>recording.timer.setting.failed.heading</source>
        <translation>Recording could not be scheduled</translation>
    </message>
    <message>
        <source>recording.timer.setting.failed.no.program</source>
        <translation>Only programmes can be recorded.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>This feature is not available</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Set up the matching service to use this feature.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 starts soon.</translation>
    </message>
</context>
<context>
    <name>IntroEula</name>
    <message>
        <source>intro.title.eula</source>
        <translation>Licence agreement</translation>
    </message>
    <message>
        <source>intro.button.eula.reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>intro.button.eula.accept</source>
        <translation>Accept</translation>
    </message>
</context>
<context>
    <name>InstructionView</name>
    <message>
        <source>intro.title.instructions</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>IntroReceiver</name>
    <message>
        <source>intro.title.receiver</source>
        <translation>Network receiver</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>intro.receiver.info.turnon</source>
        <translation>Switch the network receiver on.</translation>
    </message>
    <message>
        <source>intro.receiver.info.network</source>
        <translation>Connect this computer to the receiver&apos;s wireless network.</translation>
    </message>
    <message>
        <source>intro.receiver.info.return</source>
        <translation>Come back to VemoMTV: it finds the receiver by itself.</translation>
    </message>
    <message>
        <source>intro.receiver.info.connected</source>
        <translation>You&apos;re successfully connected to receiver!</translation>
    </message>
</context>
<context>
    <name>SettingsAboutPage</name>
    <message>
        <source>intro.title.about</source>
        <translation>About VemoMTV</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>UIOptionList</name>
    <message>
        <source>settings.category.general.title</source>
        <translation>General</translation>
    </message>
    <message>
        <source>settings.category.language.title</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>settings.category.television.title</source>
        <translation>Television</translation>
    </message>
</context>
<context>
    <name>UIOption</name>
    <message>
        <source>settings.option.id.ui.language</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>settings.option.id.description.language</source>
        <translation>The language of menus and messages.</translation>
    </message>
    <message>
        <source>settings.option.id.compositing.enabled</source>
        <translation>Smooth graphics</translation>
    </message>
    <message>
        <source>settings.option.description.compositing.enabled</source>
        <translation>Draws menus with transparency and animations. Turn it off on slow computers.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.radio</source>
        <translation>Hide radio channels</translation>
    </message>
    <message>
        <source>settings.option.description.hide.radio</source>
        <translation>Radio channels are left out of the channel list.</translation>
    </message>
    <message>
        <source>settings.option.id.hide.protected</source>
        <translation>Hide encrypted channels</translation>
    </message>
    <message>
        <source>settings.option.description.hide.protected</source>
        <translation>Channels that cannot be watched without a subscription are left out of the channel list.</translation>
    </message>
    <message>
        <source>settings.option.id.enable.subtitles</source>
        <translation>Show subtitles</translation>
    </message>
    <message>
        <source>settings.option.description.enable.subtitles</source>
        <translation>Subtitles are shown when a programme carries them.</translation>
    </message>
    <message>
        <source>settings.option.id.esg.language</source>
        <translation>Programme guide language</translation>
    </message>
    <message>
        <source>settings.option.description.esg.language</source>
        <translation>Programme titles and descriptions are shown in this language when the broadcaster sends it.</translation>
    </message>
    <message>
        <source>settings.option.id.audio.language</source>
        <translation>Audio language</translation>
    </message>
    <message>
        <source>settings.option.description.audio.language</source>
        <translation>The sound track played first when a programme has several.</translation>
    </message>
    <message>
        <source>settings.option.id.subtitle.language</source>
        <translation>Subtitle language</translation>
    </message>
    <message>
        <source>settings.option.description.subtitle.language</source>
        <translation>The subtitles shown first when a programme has several.</translation>
    </message>
    <message>
        <source>settings.option.id.location</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>settings.option.description.location</source>
        <translation>The channel search looks for the channels of this country.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.id</source>
        <translation>Parental control</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.description</source>
        <translation>Locks programmes above an age limit.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.id</source>
        <translation>Parental control on</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.enabled.description</source>
        <translation>Programmes above the age limit ask for the PIN.</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.id</source>
        <translation>Age limit</translation>
    </message>
    <message>
        <source>contentengine.option.parentalcontrol.age.description</source>
        <translation>Programmes rated for this age or older are locked.</translation>
    </message>
</context>
<context>
    <name>MaintenanceViewControl</name>
    <message>
        <source>settings.notkept.title</source>
        <translation>Settings will not be kept</translation>
    </message>
    <message>
        <source>settings.notkept.text</source>
        <translation>The settings file cannot be used safely, so it is left as it is. The program runs on its default settings, and changes made now are lost when it ends.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>This feature is not available</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>This feature is not available in this version.</translation>
    </message>
    <message>
        <source>channelsearch.starting.title</source>
        <translation>Starting the channel search</translation>
    </message>
    <message>
        <source>channelsearch.starting.info</source>
        <translation>The receiver is preparing the search. Please wait.</translation>
    </message>
    <message>
        <source>channelsearch.title</source>
        <translation>Channel search</translation>
    </message>
    <message>
        <source>channelsearch.searching.heading</source>
        <translation>Searching for channels</translation>
    </message>
    <message>
        <source>channelsearch.searching.text</source>
        <translation>Looking for the first channels…</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.progress%n</source>
        <translation>
            <numerusform>Searching: %n% done</numerusform>
            <numerusform>Searching: %n% done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.found%n</source>
        <translation>
            <numerusform>%n channel found</numerusform>
            <numerusform>%n channels found</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Channel search complete</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Found %n channel</numerusform>
            <numerusform>Found %n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed</source>
        <translation>Channel search failed</translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No channels were found. Check the antenna and the country, then search again.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.title</source>
        <translation>Channel search stopped</translation>
    </message>
    <message>
        <source>channelsearch.stopped.text</source>
        <translation>The channel search was stopped before its end.</translation>
    </message>
    <message>
        <source>channelsearch.stopped.header</source>
        <translation>Channel search</translation>
    </message>
    <message>
        <source>channelsearch.canceled.text</source>
        <translation>You cancelled the channel search. Start it again from the settings.</translation>
    </message>
    <message>
        <source>button.stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>receiver.searching.title</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>receiver.searching.subtitle</source>
        <translation>Looking for the receiver</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Please connect your DVB-T receiver.</translation>
    </message>
    <message>
        <source>receiver.searching.failed</source>
        <translation>No receiver was found. Plug it in again or try another USB port.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>The receiver is not available</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>The receiver was unplugged. Plug it in again to go on watching.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>The recorder reported an internal error.</translation>
    </message>
    <message>
        <source>intro.instructions.page1.title</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>intro.instructions.page1.text</source>
        <translation>VemoMTV shows digital terrestrial television on your computer.</translation>
    </message>
    <message>
        <source>intro.instructions.page2.title</source>
        <translation>Your receiver</translation>
    </message>
    <message>
        <source>intro.instructions.page2.text</source>
        <translation>Plug in your DVB-T receiver and connect its antenna; it is found on its own.</translation>
    </message>
    <message>
        <source>intro.instructions.page3.title</source>
        <translation>Finding channels</translation>
    </message>
    <message>
        <source>intro.instructions.page3.text</source>
        <translation>Next you choose your country, and the channels you can receive are searched.</translation>
    </message>
    <message>
        <source>intro.instructions.page4.title</source>
        <translation>Watching TV</translation>
    </message>
    <message>
        <source>intro.instructions.page4.text</source>
        <translation>Move the pointer to the top of the screen to open the menu bar.</translation>
    </message>
    <message>
        <source>intro.instructions.page5.title</source>
        <translation>Guide and recordings</translation>
    </message>
    <message>
        <source>intro.instructions.page5.text</source>
        <translation>The programme guide shows what is on now and later; any programme can be recorded from it.</translation>
    </message>
</context>
<context>
    <name>LocationView</name>
    <message>
        <source>intro.title.location</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>intro.button.about.instructions.continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>intro.location.line1</source>
        <translation>Choose the country you are in.</translation>
    </message>
    <message>
        <source>intro.location.line2</source>
        <translation>Full Scan searches every frequency and takes longer.</translation>
    </message>
    <message>
        <source>receiver.searching.info</source>
        <translation>Please connect your DVB-T receiver.</translation>
    </message>
</context>
<context>
    <name>PlayerControlBar</name>
    <message>
        <source>Play</source>
        <translation>Play</translation>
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
        <translation>Name not available</translation>
    </message>
</context>
<context>
    <name>CtxProgramInfoArea</name>
    <message>
        <source>program.info.name.notavailable</source>
        <translation>Programme name not available</translation>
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
            <numerusform>%n view</numerusform>
            <numerusform>%n views</numerusform>
        </translation>
    </message>
    <message>
        <source>clip.info.duration%1</source>
        <translation>Duration: %1</translation>
    </message>
</context>
<context>
    <name>CtxDescriptionArea</name>
    <message>
        <source>description.info.notavailable</source>
        <translation>No description available</translation>
    </message>
</context>
<context>
    <name>CtxButtonArea</name>
    <message>
        <source>button.favorite.add</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>button.favorite.remove</source>
        <translation>Unfavourite</translation>
    </message>
    <message>
        <source>button.record.start</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>button.record.stop</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>button.scheduling.remove</source>
        <translation>Cancel timer</translation>
    </message>
    <message>
        <source>favoritecard.title.added</source>
        <translation>Favourite added</translation>
    </message>
    <message>
        <source>favoritecard.text.added</source>
        <translation>You find it in your favourites from now on.</translation>
    </message>
    <message>
        <source>favoritecard.title.removed</source>
        <translation>Favourite removed</translation>
    </message>
    <message>
        <source>favoritecard.text.removed</source>
        <translation>It is no longer among your favourites.</translation>
    </message>
    <message>
        <source>favoritecard.title.error</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>favoritecard.heading.error</source>
        <translation>The favourite could not be changed</translation>
    </message>
    <message>
        <source>favoritecard.text.error</source>
        <translation>Please try again later.</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationBottomArea</name>
    <message numerus="yes">
        <source>recommendation.info.count%n</source>
        <translation>
            <numerusform>%n recommendation</numerusform>
            <numerusform>%n recommendations</numerusform>
        </translation>
    </message>
    <message>
        <source>error.info.nosignal</source>
        <translation>No signal</translation>
    </message>
</context>
<context>
    <name>PlaybackViewControl</name>
    <message>
        <source>videocatalog.noclip.header</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>videocatalog.noclip.title</source>
        <translation>No video selected</translation>
    </message>
    <message>
        <source>videocatalog.noclip.text</source>
        <translation>Choose a video from the list to play it.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>An update is available</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Download the new version now?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>The update is ready</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>The program closes to install the update.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>The update could not be downloaded.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Found %n channel</numerusform>
            <numerusform>Found %n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No channels were found.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Channel search</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Channel search complete</translation>
    </message>
</context>
<context>
    <name>TvViewControl</name>
    <message>
        <source>parentalcontrol.info.heading</source>
        <translation>Channel locked</translation>
    </message>
    <message>
        <source>parentalcontrol.info.text</source>
        <translation>Parental control blocks this programme.</translation>
    </message>
    <message>
        <source>feature.info.title.notavailable</source>
        <translation>Not available</translation>
    </message>
    <message>
        <source>feature.info.heading.notavailable</source>
        <translation>This feature is not available</translation>
    </message>
    <message>
        <source>feature.info.text.notavailable</source>
        <translation>Set up the matching service to use this feature.</translation>
    </message>
    <message>
        <source>receiver.unplugged.title</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>receiver.unplugged.subtitle</source>
        <translation>Receiver not connected</translation>
    </message>
    <message>
        <source>receiver.unplugged.info</source>
        <translation>Connect the TV receiver to watch television.</translation>
    </message>
    <message>
        <source>recorder.error.internal</source>
        <translation>The recorder reported an internal error.</translation>
    </message>
    <message numerus="yes">
        <source>channelsearch.foundchannels%n</source>
        <translation>
            <numerusform>Found %n channel</numerusform>
            <numerusform>Found %n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>channelsearch.failed.info</source>
        <translation>No channels were found.</translation>
    </message>
    <message>
        <source>channelsearch.complete.card.title</source>
        <translation>Channel search</translation>
    </message>
    <message>
        <source>channelsearch.complete</source>
        <translation>Channel search complete</translation>
    </message>
    <message>
        <source>recording.starting.title</source>
        <translation>Recording starts</translation>
    </message>
    <message>
        <source>recording.starting.description</source>
        <translation>The recording is about to start.</translation>
    </message>
    <message>
        <source>recording.started.title</source>
        <translation>Recording started</translation>
    </message>
    <message>
        <source>recording.started.description</source>
        <translation>The programme is being recorded.</translation>
    </message>
    <message>
        <source>recording.finished.title</source>
        <translation>Recording finished</translation>
    </message>
    <message>
        <source>recording.finished.description</source>
        <translation>The recording is in your recordings.</translation>
    </message>
    <message>
        <source>scheduling.removed.title</source>
        <translation>Scheduled recording removed</translation>
    </message>
    <message>
        <source>scheduling.removed.description</source>
        <translation>The programme will not be recorded.</translation>
    </message>
    <message>
        <source>reminder.title</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>reminder.starts%1</source>
        <translation>%1 starts soon.</translation>
    </message>
    <message>
        <source>update.title</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>update.available</source>
        <translation>An update is available</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>Download the new version now?</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>update.ready</source>
        <translation>The update is ready</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>The program closes to install the update.</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>update.error</source>
        <translation>Update failed</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>The update could not be downloaded.</translation>
    </message>
    <message>
        <source>batterylevel.info.title</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>batterylevel.info.heading</source>
        <translation>Battery low</translation>
    </message>
    <message>
        <source>batterylevel.info.text%1</source>
        <translation>Battery level %1 %</translation>
    </message>
    <message>
        <source>lowsignal.info.title</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>lowsignal.info.heading</source>
        <translation>Weak signal</translation>
    </message>
    <message>
        <source>lowsignal.info.text</source>
        <translation>Move the antenna for a better picture.</translation>
    </message>
</context>
<context>
    <name>ESGProgramItemDelegate</name>
    <message>
        <source>parentalcontrol.info.title</source>
        <translation>Blocked by parental control</translation>
    </message>
</context>
<context>
    <name>TimeSelectorView</name>
    <message>
        <source>timeselector.select</source>
        <translation>Select a day and a time</translation>
    </message>
    <message>
        <source>timeselector.day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>timeselector.time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>timeselector.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>timeselector.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>timeselector.currenttime</source>
        <translation>Now</translation>
    </message>
</context>
<context>
    <name>ESGView</name>
    <message>
        <source>programguide.title</source>
        <translation>Programme guide</translation>
    </message>
    <message>
        <source>find.title</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>button.matches</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>button.listview</source>
        <translation>List view</translation>
    </message>
    <message>
        <source>button.descriptionview</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>CtxWifiReceiverCard</name>
    <message>
        <source>receiver.found</source>
        <translation>Receiver found</translation>
    </message>
    <message>
        <source>receivers.found</source>
        <translation>Receivers found</translation>
    </message>
    <message>
        <source>button.select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>button.cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCard</name>
    <message>
        <source>recommend.info.via</source>
        <translation>Recommend via</translation>
    </message>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recommended by</translation>
    </message>
    <message>
        <source>button.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>button.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>recommendation.info.errortwitter</source>
        <translation>Twitter is not available</translation>
    </message>
    <message>
        <source>recommendation.info.errorfacebook</source>
        <translation>Facebook is not available</translation>
    </message>
    <message>
        <source>recommendation.info.errorlinkedin</source>
        <translation>LinkedIn is not available</translation>
    </message>
    <message>
        <source>recommendation.info.clicktologin</source>
        <translation>Click to log in</translation>
    </message>
    <message>
        <source>recommendation.info.notloggedlogin</source>
        <translation>Not logged in</translation>
    </message>
</context>
<context>
    <name>CtxRecommendationCardCtrl</name>
    <message>
        <source>recommend.info.needsaccess%1</source>
        <translation>%1 needs access</translation>
    </message>
    <message>
        <source>recommend.info.pinentry</source>
        <translation>Enter the code from your browser:</translation>
    </message>
    <message>
        <source>recommend.info.failed</source>
        <translation>Recommendation failed</translation>
    </message>
    <message>
        <source>recommend.info.gone</source>
        <translation>What you wanted to recommend is no longer available.</translation>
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
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>ScmRecommenderListWidget</name>
    <message>
        <source>recommend.info.recommenders</source>
        <translation>Recommended by</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>settings.title</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>settings.tab.update</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>settings.tab.receiver</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>settings.tab.wifireceiver</source>
        <translation>Network receiver</translation>
    </message>
</context>
<context>
    <name>SettingsListWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>settings.language.visual.hearing.impaired</source>
        <translation>Audio description</translation>
    </message>
</context>
<context>
    <name>SettingsScanConfigurationWidget</name>
    <message>
        <source>settings.info.selected</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>button.channelsearch</source>
        <translation>Search channels</translation>
    </message>
</context>
<context>
    <name>SettingsParentalControlWidget</name>
    <message>
        <source>settings.parentalcontrolwidget.enter.pincode.text</source>
        <translation>Enter PIN</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.enabled.text</source>
        <translation>Parental control on</translation>
    </message>
    <message>
        <source>settings.parentalcontrolwidget.age.text</source>
        <translation>Age limit</translation>
    </message>
</context>
<context>
    <name>UpdatePageWidget</name>
    <message>
        <source>update.info.title</source>
        <translation>Look for a newer version of the program.</translation>
    </message>
    <message>
        <source>update.info.checking</source>
        <translation>Looking for an update…</translation>
    </message>
    <message>
        <source>update.info.available</source>
        <translation>A newer version is available.</translation>
    </message>
    <message>
        <source>update.info.notavailable</source>
        <translation>You have the latest version.</translation>
    </message>
    <message>
        <source>update.info.failure</source>
        <translation>The update server could not be reached.</translation>
    </message>
    <message>
        <source>update.info.downloadcancelled</source>
        <translation>The download was cancelled.</translation>
    </message>
    <message>
        <source>update.info.downloading</source>
        <translation>Downloading the update</translation>
    </message>
    <message>
        <source>update.info.cancelling</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>update.info.downloadfailure</source>
        <translation>The download failed or the package did not pass its check.</translation>
    </message>
    <message>
        <source>update.info.updateok</source>
        <translation>The update is ready to install.</translation>
    </message>
    <message>
        <source>update.action.check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>update.action.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>update.action.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>update.action.install</source>
        <translation>Install</translation>
    </message>
</context>
<context>
    <name>ReceiverWidget</name>
    <message>
        <source>settings.receivers</source>
        <translation>Receivers</translation>
    </message>
    <message>
        <source>settings.receivers.discovered</source>
        <translation>Receivers found</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>In use:</translation>
    </message>
    <message>
        <source>settings.receiver.refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>settings.receiver.select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>settings.receiver.reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>settings.receiver.selecting</source>
        <translation>Selecting %1…</translation>
    </message>
    <message>
        <source>settings.receiver.select.success</source>
        <translation>The receiver was set.</translation>
    </message>
    <message>
        <source>settings.receiver.select.success.please.restart.zorbi</source>
        <translation>The receiver was selected. Please restart VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.select.failure</source>
        <translation>The receiver could not be set.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.success.please.restart.zorbi</source>
        <translation>The receivers were reset. Please restart VemoMTV.</translation>
    </message>
    <message>
        <source>settings.receiver.reset.failure</source>
        <translation>The receivers could not be reset.</translation>
    </message>
</context>
<context>
    <name>WifiReceiverWidget</name>
    <message>
        <source>settings.receiver.discovered</source>
        <translation>Networks seen by the receiver</translation>
    </message>
    <message>
        <source>settings.receiver.known</source>
        <translation>Networks set up in the receiver</translation>
    </message>
    <message>
        <source>settings.receiver.selected</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>settings.receiver.remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>settings.receiver.submit</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>settings.receiver.clear</source>
        <translation>Forget</translation>
    </message>
    <message>
        <source>settings.receiver.password</source>
        <translation>Key of the network %1</translation>
    </message>
    <message>
        <source>settings.receiver.connecting</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>settings.receiver.please.connect</source>
        <translation>Please connect this computer to %1.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.success</source>
        <translation>The receiver&apos;s address was set.</translation>
    </message>
    <message>
        <source>settings.receiver.infra.failure</source>
        <translation>The receiver&apos;s address could not be set.</translation>
    </message>
</context>
</TS>
