<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>Informazioni su Sonavel</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>sotto %1 dBFS</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistro</translation>
    </message>
    <message>
        <source>right</source>
        <translation>destro</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Livello d’ingresso</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>Nessun livello d’ingresso</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Livello %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>, in saturazione</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>I&amp;nformazioni su Sonavel...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>Errore! Impossibile trovare le impostazioni.</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>Salva la registrazione come</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>File MP3 (*.mp3);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>Fermare la registrazione e uscire?</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>opzione sconosciuta %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argomento inatteso %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 e %2 non possono essere dati insieme</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 non accetta valori</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate deve essere uno di questi valori: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate deve essere uno di questi valori: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 deve essere on o off</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume deve essere un numero intero da 0 a 100</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration deve essere un numero di secondi maggiore di 0</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 richiede un valore</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 dato due volte</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 va usato con --record</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force e --keep-both non possono essere dati insieme</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>Uso: sonavel [--record FILE [opzioni] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Provare «sonavel --help» per saperne di più.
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
        <translation>Uso: sonavel [OPZIONE]
Registra il suono di un ingresso in un file MP3.

Senza opzioni, apre la finestra di registrazione, o porta in primo piano
quella già aperta.

Senza schermo:
  --list-devices      elenca ogni dispositivo di acquisizione, ciascuno seguito
                      dai suoi ingressi rientrati di due spazi
  --list-takes        elenca le registrazioni fatte, dalla più recente, una per
                      riga: inizio, durata, dimensione, file, dispositivo e
                      ingresso, stato (separati da tabulazioni)
  --record FILE       registra in FILE; queste opzioni scelgono di cosa è fatta
                      la registrazione, e ciò che manca viene dalle
                      impostazioni salvate della finestra:
    --device NOME     il dispositivo di acquisizione
    --line NOME       l’ingresso di quel dispositivo
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume PERCENTUALE  il volume d’ingresso, da 0 a 100
    --duration SECONDI  ferma dopo questo tempo; altrimenti Ctrl-C, SIGTERM o
                      SIGHUP terminano la registrazione, sempre con un file
                      completo
    --force           sostituisce FILE se esiste
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       se FILE esiste, lo mantiene e registra col nome libero
                      successivo accanto («talk 2.mp3», «talk 3.mp3», ...)
FILE può contenere la data e l’ora dell’inizio: %Y (anno), %m (mese),
%d (giorno), %H (ora), %M (minuto), %S (secondo), e %% per un %; così
«lezione %Y-%m-%d.mp3» dà il nome alla registrazione di ogni giorno.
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
        <translation>Un dispositivo o un ingresso può essere indicato con il suo inizio, senza
distinguere maiuscole e minuscole, purché un solo nome inizi così.

La finestra aperta, tramite il bus di sessione:
  --toggle            avvia una registrazione, o ferma quella in corso
  --start             avvia una registrazione (senza finestra aperta, ne apre
                      una)
  --stop              ferma la registrazione; risponde quando il suo file è
                      completo
  --pause             mette in pausa la registrazione; nulla viene registrato
                      fino a --resume
  --resume            riprende la registrazione nello stesso file
  --mark              segna il momento attuale della registrazione; alla fine
                      i segni diventano i capitoli del file e un file di
                      etichette accanto
  --status            stampa idle, recording, paused o stopping, il file, la
                      durata e la dimensione (a riposo, dell’ultima
                      registrazione)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             apre la finestra Registrazioni, per riprodurre,
                      rinominare o cestinare una registrazione (senza finestra
                      aperta, ne apre una)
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
  -h, --help          mostra questo aiuto
  --version           mostra la versione

Stato d’uscita: 0 se completato (una registrazione salvata), 1 se non è
riuscito (il motivo sullo standard error), 2 per opzioni rifiutate.
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>il bitrate dell’MP3: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>la frequenza di campionamento: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  toglie dal microfono l’eco degli altoparlanti sul
                      dispositivo delle chiamate (on, salvo che le impostazioni
                      dicano off)
    --noise-reduction on|off  riduce il rumore di fondo costante del
                      microfono, su qualsiasi dispositivo (off, salvo che le
                      impostazioni dicano on)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>Non ci sono dispositivi.</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>I dispositivi sono:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 non ha ingressi.</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>Gli ingressi di %1 sono:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>Indicare --bitrate e --sample-rate.</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>Nessun dispositivo scelto: indicare --device NOME.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>Il dispositivo «%1» può essere uno di questi:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>Nessun ingresso scelto: indicare --line NOME.</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>L’ingresso «%1» può essere uno di questi:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 esiste già; indicare --force per sostituirlo.</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>ingresso muto</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>ingresso %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Registrazione in %1</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 è stato rimosso</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Sostituisci</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Mantieni entrambi</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Dispositivo:</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>&amp;Ingresso:</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>Fre&amp;quenza:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume:</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>&amp;File MP3:</translation>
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
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Sfoglia…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Scegli il file</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>Ripr&amp;oduci</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Apri la &amp;cartella</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>&amp;Elenco…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Segna</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>&amp;Elimina l’eco degli altoparlanti nelle chiamate</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Riprendi</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arresto in corso...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Ferma registrazione</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>&amp;Riduci il rumore di fondo</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 esiste già. Sostituirlo?</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>Scegliere un dispositivo.</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: scegliere un dispositivo.</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>Scegliere un ingresso per %1.</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>Scegliere un bitrate.</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>Scegliere una frequenza di campionamento.</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>La registrazione fino a quel momento è in %1.</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>Il server audio si è fermato.</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>Dispositivo non trovato.</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>Impossibile aprire il dispositivo di acquisizione.</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>Impossibile creare il thread di registrazione.</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>Impossibile allocare memoria per il buffer di registrazione.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>Errore nel preparare il buffer 1.</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>Errore nel preparare il buffer 2.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>Errore nell’accodare il buffer 1.</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>Errore nell’accodare il buffer 2.</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>Errore nell’avviare la registrazione.</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>Impossibile aprire il mixer del dispositivo.</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>Ingresso del mixer non trovato.</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>Errore nel caricare lame_enc.DLL</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>Impossibile ottenere le interfacce di LAME</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>ERRORE in beInitStream.</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>Impossibile creare il file MP3.</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>Un’altra registrazione sta registrando nel file.</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>Registrazione fermata: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>Registrazione fermata: il codificatore MP3 non è riuscito.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>Registrazione fermata: il disco è pieno</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>Il dispositivo ha smesso di fornire audio.</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>Registrazione fermata: il file ha raggiunto la dimensione massima</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Memoria insufficiente.</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>Troppi file aperti.</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 non c’è più.</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>Impossibile aprire %1: forse non c’è più o è occupato.</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>Impossibile accedere alle impostazioni di %1.</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 non ha più l’ingresso %2.</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>Il codificatore MP3 (liblame_enc.so) non è stato trovato accanto al programma né nelle cartelle delle librerie di sistema.</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>Al codificatore MP3 trovato (liblame_enc.so) manca ciò che gli viene chiesto.</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>Nessun server audio in esecuzione</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>altoparlanti</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistro</translation>
    </message>
    <message>
        <source>right</source>
        <translation>destro</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel non è in esecuzione.</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel non ha risposto.</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>La registrazione non è partita; la finestra di Sonavel dice perché.</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>La registrazione attende una risposta nella finestra di Sonavel.</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>Nessuna registrazione in corso.</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel è occupato: una registrazione si sta fermando o la sua finestra attende una risposta.</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: impossibile leggere</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>In %1 manca %2.</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>Registrazione in %1</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>Non c’è uno schermo su cui aprire la finestra Registrazioni.
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>Impossibile leggere l’elenco delle registrazioni: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>Salvata in %1</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 non è collegato</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>in registrazione</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>mancante</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>1 interruzione</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>%1 interruzioni</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>saturata %1 s</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>1 segno</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 segni</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Impossibile creare la cartella %1.</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>Un altro programma tiene l’elenco delle registrazioni.</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>Alcune opzioni sono ancora vuote!</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>Il volume deve essere un numero intero da 0 a 100.</translation>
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
        <translation>1 segno</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>%1 segni</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>1 interruzione (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>%1 interruzioni (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>saturata %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>eco eliminata</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>in pausa</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>%1 rimasti sul disco</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>Ingresso perso a %1: in attesa che %2 ritorni</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>Ingresso tornato dopo %1; l’interruzione cade nella pausa, che il file omette</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>Ingresso tornato dopo %1; l’interruzione resta come silenzio dove la registrazione non era in pausa</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>Ingresso tornato dopo %1; l’interruzione resta come silenzio</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>Il disco è quasi pieno: %1 rimasti</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>registra a %1 kbps</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>%1,%2 s di suono perse: non è stato possibile scrivere il file abbastanza in fretta</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>Il file è stato rimosso durante la registrazione: è stato riscritto con tutto ciò che era registrato</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>Nessun suono da %1: controllare l’ingresso e il volume</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>L’ingresso è in saturazione: abbassare il volume</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>Nessun suono dal microfono: controllare l’ingresso e il volume</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>Nessun suono dagli altoparlanti</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>Il microfono è in saturazione: abbassare il volume</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>Gli altoparlanti sono in saturazione: abbassare ciò che riproducono</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>rumore ridotto</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>Nessun suono da %1</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 è in saturazione: abbassare ciò che riproduce</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Registrata</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Riproduci</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Mostra nella &amp;cartella</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>Ri&amp;nomina…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>Sposta nel ces&amp;tino</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>Rimuovi dall’&amp;elenco</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>Segno %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>Impossibile riprodurre la registrazione.</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>Riproduzione fermata.</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>Un nome non può contenere «/».</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>Esiste già un file di nome «%1».</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>Impossibile rinominare la registrazione.</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>Impossibile scrivere l’elenco delle registrazioni.</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>Impossibile spostare la registrazione nel cestino.</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>Rinomina registrazione</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nuovo nome:</translation>
    </message>
</context>
</TS>
