<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>À propos de Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>sous %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>right</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Niveau d’entrée</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Aucun niveau d’entrée</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, saturation</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>À &amp;propos de Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>Erreur&#xa0;! Les paramètres sont introuvables.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>Fichiers MP3 (*.mp3);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>Arrêter l’enregistrement et quitter&#xa0;?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 et %2 ne peuvent pas être donnés ensemble</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate doit valoir l’une de ces valeurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate doit valoir l’une de ces valeurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 doit valoir on ou off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume doit être un nombre entier de 0 à 100</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration doit être un nombre de secondes supérieur à 0</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 donné deux fois</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 s’emploie avec --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force et --keep-both ne peuvent pas être donnés ensemble</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Utilisation&#xa0;: sonavel [--record FICHIER [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Essayez «&#xa0;sonavel --help&#xa0;» pour en savoir plus.
</translation>
    </message>
    <message>
        <source>Usage: sonavel [OPTION]
Record sound from an input to an MP3 file.

With no option, open the recording dialog, or bring forward the one that is
already open.

Without a display:
  --list-devices      list every capture device, each followed by its input
                      lines indented by two spaces
  --list-takes        list the takes made, newest first, one a line: start,
                      time, size, file, device and line, health (tabs between)
  --record FILE       record one take into FILE; these choose what it is made
                      of, and what is not given comes from the dialog&apos;s stored
                      settings:
    --device NAME     the capture device
    --line NAME       the input line of that device
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PERCENT  the input volume, 0 to 100
    --duration SECONDS  stop after this long; else Ctrl-C, SIGTERM or SIGHUP
                      end the take, always with a whole file
    --force           replace FILE if it exists
</source>
        <translation>Utilisation&#xa0;: sonavel [OPTION]
Enregistre le son d’une entrée dans un fichier MP3.

Sans option, ouvre la fenêtre d’enregistrement, ou ramène au premier plan
celle qui est déjà ouverte.

Sans affichage&#xa0;:
  --list-devices      lister chaque périphérique de capture, chacun suivi de
                      ses entrées, en retrait de deux espaces
  --list-takes        lister les enregistrements faits, du plus récent au plus
                      ancien, un par ligne&#xa0;: début, durée, taille, fichier,
                      périphérique et entrée, état (séparés par des tabulations)
  --record FICHIER    faire un enregistrement dans FICHIER&#xa0;; ces options
                      choisissent de quoi il est fait, et ce qui n’est pas
                      donné vient des paramètres enregistrés de la fenêtre&#xa0;:
    --device NOM      le périphérique de capture
    --line NOM        l’entrée de ce périphérique
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume POURCENT le volume d’entrée, de 0 à 100
    --duration SECONDES  arrêter après cette durée&#xa0;; sinon Ctrl-C, SIGTERM ou
                      SIGHUP terminent l’enregistrement, toujours avec un
                      fichier complet
    --force           remplacer FICHIER s’il existe
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       si FICHIER existe, le garder et enregistrer à côté sous
                      le nom libre suivant («&#xa0;talk 2.mp3&#xa0;», «&#xa0;talk 3.mp3&#xa0;», ...)
FICHIER peut contenir la date et l’heure du début&#xa0;: %Y (année), %m (mois),
%d (jour), %H (heure), %M (minute), %S (seconde), et %% pour un %&#xa0;; ainsi
«&#xa0;cours %Y-%m-%d.mp3&#xa0;» nomme l’enregistrement de chaque jour.
</translation>
    </message>
    <message>
        <source>A device or line may be named by its beginning, case aside, as long as only
one name begins that way.

The running dialog, over the session bus:
  --toggle            start a take, or stop the one that runs
  --start             start a take (with no dialog running, open one)
  --stop              stop the take; answers once its file is whole
  --pause             pause the take; nothing is recorded until --resume
  --resume            go on recording into the same file
  --mark              mark the take&apos;s time now; at the stop the marks become
                      the file&apos;s chapters and a label file beside it
  --status            print idle, recording, paused or stopping, the file,
                      time and size (when idle, of the last take)
</source>
        <translation>Un périphérique ou une entrée peut être désigné par son début, sans tenir
compte de la casse, tant qu’un seul nom commence ainsi.

La fenêtre ouverte, par le bus de session&#xa0;:
  --toggle            démarrer un enregistrement, ou arrêter celui en cours
  --start             démarrer un enregistrement (sans fenêtre ouverte, en
                      ouvrir une)
  --stop              arrêter l’enregistrement&#xa0;; répond une fois son fichier
                      complet
  --pause             mettre l’enregistrement en pause&#xa0;; rien n’est enregistré
                      jusqu’à --resume
  --resume            reprendre l’enregistrement dans le même fichier
  --mark              marquer le moment présent de l’enregistrement&#xa0;; à l’arrêt
                      les marques deviennent les chapitres du fichier et un
                      fichier de repères à côté
  --status            afficher idle, recording, paused ou stopping, le fichier,
                      la durée et la taille (à l’arrêt, du dernier
                      enregistrement)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             ouvrir la fenêtre Enregistrements, pour lire, renommer ou
                      mettre à la corbeille un enregistrement (sans fenêtre
                      ouverte, en ouvrir une)
</translation>
    </message>
    <message>
        <source>
  -h, --help          show this help
  --version           show the version

Exit status: 0 when done (a take saved), 1 when it failed (the reason on
standard error), 2 for options that were refused.
</source>
        <translation>
  -h, --help          afficher cette aide
  --version           afficher la version

Code de sortie&#xa0;: 0 une fois fini (un enregistrement sauvegardé), 1 en cas
d’échec (la raison sur la sortie d’erreur standard), 2 pour des options
refusées.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>le débit du MP3&#xa0;: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>la fréquence d’échantillonnage&#xa0;: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  retirer du microphone l’écho des haut-parleurs sur
                      le périphérique d’appel (on, sauf si les paramètres
                      disent off)
    --noise-reduction on|off  réduire le bruit de fond constant du microphone,
                      sur tout périphérique (off, sauf si les paramètres
                      disent on)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>Il n’y a aucun périphérique.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>Les périphériques sont&#xa0;:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 n’a aucune entrée.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>Les entrées de %1 sont&#xa0;:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Donnez --bitrate et --sample-rate.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>Aucun périphérique choisi&#xa0;: donnez --device NOM.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>Le périphérique «&#xa0;%1&#xa0;» peut être l’un de ceux-ci&#xa0;:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>Aucune entrée choisie&#xa0;: donnez --line NOM.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>L’entrée «&#xa0;%1&#xa0;» peut être l’une de celles-ci&#xa0;:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 existe déjà&#xa0;; donnez --force pour le remplacer.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>entrée muette</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>entrée %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Enregistrement dans %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 a été retiré</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Garder les deux</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Démarrer l’enregistrement</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Périphérique&#xa0;:</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>&amp;Entrée&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Débit&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>Fré&amp;quence&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume&#xa0;:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>&amp;Fichier MP3&#xa0;:</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>kbit/s</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pa&amp;use</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Choisir le fichier</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Voir le d&amp;ossier</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>Li&amp;ste…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Marquer</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>&amp;Supprimer l’écho des haut-parleurs en appel</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Reprendre</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Arrêter l’enregistrement</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Réduire le bruit de fond</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existe déjà. Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Choisissez un périphérique.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1&#xa0;: choisissez un périphérique.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Choisissez une entrée pour %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Choisissez un débit.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Choisissez une fréquence d’échantillonnage.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>L’enregistrement jusque-là se trouve dans %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>Le serveur de son s’est arrêté.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>Périphérique introuvable.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>Impossible d’ouvrir le périphérique de capture.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>Impossible de créer le fil d’enregistrement.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>Impossible d’allouer la mémoire du tampon d’enregistrement.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Erreur lors de la préparation du tampon 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Erreur lors de la préparation du tampon 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Erreur lors de la mise en file du tampon 1.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Erreur lors de la mise en file du tampon 2.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Erreur au démarrage de l’enregistrement.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>Impossible d’ouvrir le mélangeur du périphérique.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>Entrée du mélangeur introuvable.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Erreur au chargement de lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>Impossible d’obtenir les interfaces de LAME</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>ERREUR dans beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>Impossible de créer le fichier MP3.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>Un autre enregistrement écrit déjà dans ce fichier.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Enregistrement arrêté&#xa0;: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Enregistrement arrêté&#xa0;: l’encodeur MP3 a échoué.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Enregistrement arrêté&#xa0;: le disque est plein</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>Le périphérique ne fournit plus de son.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Enregistrement arrêté&#xa0;: le fichier a atteint la taille limite</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Trop de fichiers ouverts.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 n’est plus là.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>Impossible d’ouvrir %1&#xa0;: il a peut-être disparu ou est occupé.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>Les réglages de %1 sont inaccessibles.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 n’a plus d’entrée %2.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>L’encodeur MP3 (liblame_enc.so) est introuvable, ni à côté du programme ni dans les dossiers de bibliothèques du système.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>Il manque à l’encodeur MP3 trouvé (liblame_enc.so) ce qui lui est demandé.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>Aucun serveur de son n’est lancé</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>haut-parleurs</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>right</source>
        <translation>droite</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel n’est pas lancé.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel n’a pas répondu.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>L’enregistrement n’a pas démarré&#xa0;; la fenêtre de Sonavel dit pourquoi.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>L’enregistrement attend une réponse dans la fenêtre de Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>Aucun enregistrement en cours.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel est occupé&#xa0;: un enregistrement s’arrête ou sa fenêtre attend une réponse.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1&#xa0;: lecture impossible</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>%2 manque dans %1.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Enregistrement dans %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>Aucun affichage sur lequel ouvrir la fenêtre Enregistrements.
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>Impossible de lire la liste des enregistrements&#xa0;: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 n’est pas connecté</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>manquant</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 coupure</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 coupures</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>saturé %1 s</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 marque</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 marques</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Un autre programme détient la liste des enregistrements.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>Des options restent vides&#xa0;!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>Le volume doit être un nombre entier de 0 à 100.</translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 marque</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 marques</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 coupure (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 coupures (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>saturé %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>écho supprimé</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>en pause</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>reste %1 sur le disque</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Entrée perdue à %1&#xa0;: en attente du retour de %2</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>Entrée revenue après %1&#xa0;; la coupure tombe dans la pause, que le fichier omet</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>Entrée revenue après %1&#xa0;; la coupure est gardée en silence là où l’enregistrement n’était pas en pause</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>Entrée revenue après %1&#xa0;; la coupure est gardée en silence</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>Le disque est presque plein&#xa0;: reste %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>enregistre à %1 kbit/s</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>%1,%2 s de son perdues&#xa0;: le fichier n’a pas pu être écrit assez vite</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>Le fichier a été supprimé pendant l’enregistrement&#xa0;: il a été réécrit avec tout ce qui a été enregistré</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>Aucun son de %1&#xa0;: vérifiez l’entrée et le volume</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>L’entrée sature&#xa0;: baissez le volume</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>Aucun son du microphone&#xa0;: vérifiez l’entrée et le volume</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>Aucun son des haut-parleurs</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>Le microphone sature&#xa0;: baissez le volume</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Les haut-parleurs saturent&#xa0;: baissez ce qu’ils jouent</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>bruit réduit</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>Aucun son de %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 sature&#xa0;: baissez ce qu’il joue</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Enregistré le</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>&amp;Renommer…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>Mettre à la &amp;corbeille</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>Re&amp;tirer de la liste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Marque %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>Impossible de lire l’enregistrement.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Lecture arrêtée.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Un nom ne peut pas contenir de «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Un fichier nommé «&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>Impossible de renommer l’enregistrement.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>Impossible d’écrire la liste des enregistrements.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>Impossible de mettre l’enregistrement à la corbeille.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Renommer l’enregistrement</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nouveau nom&#xa0;:</translation>
    </message>
</context>
</TS>
