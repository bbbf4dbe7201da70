<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>Über Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>unter %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Eingangspegel</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Kein Eingangspegel</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Pegel %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, übersteuert</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>Ü&amp;ber Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>Fehler! Die Einstellungen wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Aufnahme speichern unter</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>MP3-Dateien (*.mp3);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>Aufnahme beenden und das Programm schließen?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 und %2 können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate muss einer dieser Werte sein: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate muss einer dieser Werte sein: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 muss on oder off sein</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume muss eine ganze Zahl von 0 bis 100 sein</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration muss eine Anzahl Sekunden über 0 sein</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 zweimal angegeben</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 gehört zu --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force und --keep-both können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Aufruf: sonavel [--record DATEI [Optionen] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Mehr mit &apos;sonavel --help&apos;.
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
        <translation>Aufruf: sonavel [OPTION]
Nimmt Ton von einem Eingang in eine MP3-Datei auf.

Ohne Option öffnet es den Aufnahmedialog oder holt den schon offenen nach
vorn.

Ohne Bildschirm:
  --list-devices      jedes Aufnahmegerät auflisten, jedes gefolgt von seinen
                      Eingängen, um zwei Leerzeichen eingerückt
  --list-takes        die gemachten Aufnahmen auflisten, die neueste zuerst, eine
                      je Zeile: Beginn, Dauer, Größe, Datei, Gerät und Eingang,
                      Zustand (durch Tabulatoren getrennt)
  --record DATEI      eine Aufnahme in DATEI machen; diese Optionen wählen, woraus
                      sie besteht, und was fehlt, kommt aus den gespeicherten
                      Einstellungen des Dialogs:
    --device NAME     das Aufnahmegerät
    --line NAME       der Eingang dieses Geräts
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PROZENT  die Eingangslautstärke, 0 bis 100
    --duration SEKUNDEN  nach dieser Zeit beenden; sonst beenden Strg-C, SIGTERM
                      oder SIGHUP die Aufnahme, immer mit einer ganzen Datei
    --force           DATEI ersetzen, wenn es sie gibt
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       gibt es DATEI schon, sie behalten und unter den nächsten
                      freien Namen daneben aufnehmen (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
DATEI darf Datum und Uhrzeit des Beginns enthalten: %Y (Jahr), %m (Monat),
%d (Tag), %H (Stunde), %M (Minute), %S (Sekunde) und %% für ein %; so
benennt &quot;Vorlesung %Y-%m-%d.mp3&quot; die Aufnahme jedes Tages.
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
        <translation>Ein Gerät oder Eingang darf mit seinem Anfang benannt werden, gleich ob groß
oder klein geschrieben, solange nur ein Name so beginnt.

Der laufende Dialog, über den Sitzungsbus:
  --toggle            eine Aufnahme beginnen oder die laufende beenden
  --start             eine Aufnahme beginnen (läuft kein Dialog, einen öffnen)
  --stop              die Aufnahme beenden; antwortet, sobald ihre Datei ganz ist
  --pause             die Aufnahme anhalten; bis --resume wird nichts aufgenommen
  --resume            in dieselbe Datei weiter aufnehmen
  --mark              die jetzige Zeit der Aufnahme markieren; beim Beenden werden
                      die Marken zu Kapiteln der Datei und zu einer Markendatei
                      daneben
  --status            idle, recording, paused oder stopping ausgeben, dazu Datei,
                      Dauer und Größe (im Leerlauf die der letzten Aufnahme)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             das Fenster Aufnahmen öffnen, um eine Aufnahme abzuspielen,
                      umzubenennen oder wegzuwerfen (läuft kein Dialog, einen
                      öffnen)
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
  -h, --help          diese Hilfe zeigen
  --version           die Version zeigen

Rückgabewert: 0 wenn erledigt (eine Aufnahme gespeichert), 1 bei einem Fehler
(der Grund auf der Standardfehlerausgabe), 2 für abgelehnte Optionen.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>die Bitrate des MP3: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>die Abtastrate: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  das Echo der Lautsprecher beim Anrufgerät aus dem
                      Mikrofon nehmen (an, außer die Einstellungen sagen aus)
    --noise-reduction on|off  das gleichmäßige Hintergrundrauschen des
                      Mikrofons mindern, bei jedem Gerät (aus, außer die
                      Einstellungen sagen an)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>Es gibt keine Geräte.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>Die Geräte sind:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 hat keine Eingänge.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>Die Eingänge von %1 sind:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Geben Sie --bitrate und --sample-rate an.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>Kein Gerät gewählt: geben Sie --device NAME an.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>Gerät &quot;%1&quot; könnte jedes dieser sein:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>Kein Eingang gewählt: geben Sie --line NAME an.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>Eingang &quot;%1&quot; könnte jeder dieser sein:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 gibt es schon; mit --force wird sie ersetzt.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>Eingang still</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>Eingang %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 wurde entfernt</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>&amp;Eingang:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>Ab&amp;tastrate:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Lautstärke:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>MP3-&amp;Datei:</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>kbps</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Die Datei wählen</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>A&amp;nhören</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>&amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>L&amp;iste…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Marke</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>&amp;Echo der Lautsprecher bei Anrufen unterdrücken</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird beendet...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Hintergrundrauschen mindern</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Wählen Sie ein Gerät.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: wählen Sie ein Gerät.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Wählen Sie einen Eingang für %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Wählen Sie eine Bitrate.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Wählen Sie eine Abtastrate.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>Die Aufnahme bis dahin ist in %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>Der Soundserver wurde beendet.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>Gerät nicht gefunden.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>Das Aufnahmegerät lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>Der Aufnahme-Thread lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>Kein Speicher für den Aufnahmepuffer.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Fehler beim Vorbereiten von Puffer 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Fehler beim Vorbereiten von Puffer 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Fehler beim Einreihen von Puffer 1.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Fehler beim Einreihen von Puffer 2.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Fehler beim Starten der Aufnahme.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>Der Mixer des Geräts lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>Eingang des Mixers nicht gefunden.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Fehler beim Laden von lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>Die Schnittstellen von LAME sind nicht erreichbar</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>FEHLER in beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>Die MP3-Datei lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>In die Datei nimmt gerade eine andere Aufnahme auf.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Aufnahme beendet: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Aufnahme beendet: der MP3-Encoder hat versagt.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Aufnahme beendet: der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>Das Gerät liefert keinen Ton mehr.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Aufnahme beendet: die Datei hat die Größengrenze erreicht</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genug Speicher.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Zu viele offene Dateien.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 ist nicht mehr da.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>%1 ließ sich nicht öffnen: es ist vielleicht fort oder belegt.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>Die Einstellungen von %1 waren nicht erreichbar.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 hat keinen Eingang %2 mehr.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>Der MP3-Encoder (liblame_enc.so) wurde weder neben dem Programm noch in den Bibliotheksordnern des Systems gefunden.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>Dem gefundenen MP3-Encoder (liblame_enc.so) fehlt, was von ihm verlangt wird.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>Es läuft kein Soundserver</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel läuft nicht.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel hat nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>Die Aufnahme hat nicht begonnen; das Fenster von Sonavel sagt, warum.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>Die Aufnahme wartet auf eine Antwort im Fenster von Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>Es läuft keine Aufnahme.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel ist beschäftigt: eine Aufnahme wird beendet oder sein Fenster wartet auf eine Antwort.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>In %1 fehlt %2.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>Es gibt keinen Bildschirm, auf dem sich das Fenster Aufnahmen öffnen ließe.
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>Die Liste der Aufnahmen lässt sich nicht lesen: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 ist nicht angeschlossen</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>nimmt auf</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 Lücke</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 Lücken</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>übersteuert %1 s</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 Marke</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 Marken</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Ein anderes Programm hält die Liste der Aufnahmen.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>Noch nicht alles gewählt!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>Die Lautstärke muss eine ganze Zahl von 0 bis 100 sein.</translation>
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
        <translation>1 Marke</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 Marken</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 Lücke (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 Lücken (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>übersteuert %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>Echo unterdrückt</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>noch %1 auf dem Datenträger</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Eingang verloren bei %1: warte, bis %2 wiederkommt</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>Eingang nach %1 zurück; die Lücke liegt in der Pause, die die Datei auslässt</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>Eingang nach %1 zurück; die Lücke bleibt als Stille, wo die Aufnahme nicht angehalten war</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>Eingang nach %1 zurück; die Lücke bleibt als Stille erhalten</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>Der Datenträger ist fast voll: noch %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>effektiv %1 kbps</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>%1,%2 s Ton gingen verloren: die Datei ließ sich nicht schnell genug schreiben</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>Die Datei wurde während der Aufnahme entfernt: sie wurde mit allem Aufgenommenen neu geschrieben</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>Kein Ton von %1: prüfen Sie Eingang und Lautstärke</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>Der Eingang übersteuert: verringern Sie die Lautstärke</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>Kein Ton vom Mikrofon: prüfen Sie Eingang und Lautstärke</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>Kein Ton von den Lautsprechern</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>Das Mikrofon übersteuert: verringern Sie die Lautstärke</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Die Lautsprecher übersteuern: verringern Sie, was sie spielen</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>Rauschen gemindert</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>Kein Ton von %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 übersteuert: verringern Sie, was es spielt</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Aufgenommen</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>&amp;Umbenennen…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>In den &amp;Papierkorb</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>Aus der &amp;Liste nehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Marke %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>Die Aufnahme lässt sich nicht abspielen.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Die Wiedergabe wurde beendet.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Ein Name darf kein &quot;/&quot; enthalten.</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Eine Datei namens &quot;%1&quot; gibt es dort schon.</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>Die Aufnahme lässt sich nicht umbenennen.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>Die Liste der Aufnahmen lässt sich nicht schreiben.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>Die Aufnahme lässt sich nicht in den Papierkorb werfen.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Aufnahme umbenennen</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
</context>
</TS>
