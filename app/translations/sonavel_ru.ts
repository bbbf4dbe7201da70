<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No input level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise on the call device (off unless the settings
                      say on)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  -h, --help          show this help
  --version           show the version

Exit status: 0 when done (a take saved), 1 when it failed (the reason on
standard error), 2 for options that were refused.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reduce background noise on calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speakers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Health</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
