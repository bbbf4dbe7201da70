<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sonavel</source>
        <translation>Sonavel について</translation>
    </message>
</context>
<context>
    <name>CLevelMeterCtrl</name>
    <message>
        <source>below %1 dBFS</source>
        <translation>%1 dBFS 未満</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>入力レベル</translation>
    </message>
    <message>
        <source>No input level</source>
        <translation>入力レベルなし</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>レベル %1</translation>
    </message>
    <message>
        <source>, clipping</source>
        <translation>、クリッピング</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
</context>
<context>
    <name>CSonavelDlg</name>
    <message>
        <source>&amp;About Sonavel...</source>
        <translation>Sonavel について(&amp;A)...</translation>
    </message>
    <message>
        <source>Error! Cannot find settings.</source>
        <translation>エラー: 設定が見つかりません。</translation>
    </message>
    <message>
        <source>Save the take as</source>
        <translation>録音に名前を付けて保存</translation>
    </message>
    <message>
        <source>MP3 files (*.mp3);;All files (*)</source>
        <translation>MP3 ファイル (*.mp3);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Stop recording and quit?</source>
        <translation>録音を停止して終了しますか？</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be given together</source>
        <translation>%1 と %2 は同時に指定できません</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 は値を取りません</translation>
    </message>
    <message>
        <source>--bitrate must be one of %1</source>
        <translation>--bitrate は次のいずれかにしてください: %1</translation>
    </message>
    <message>
        <source>--sample-rate must be one of %1</source>
        <translation>--sample-rate は次のいずれかにしてください: %1</translation>
    </message>
    <message>
        <source>%1 must be on or off</source>
        <translation>%1 は on か off にしてください</translation>
    </message>
    <message>
        <source>--volume must be a whole number from 0 to 100</source>
        <translation>--volume は 0 から 100 までの整数にしてください</translation>
    </message>
    <message>
        <source>--duration must be a number of seconds above 0</source>
        <translation>--duration は 0 より大きい秒数にしてください</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 が二度指定されています</translation>
    </message>
    <message>
        <source>%1 belongs to --record</source>
        <translation>%1 は --record と一緒に使います</translation>
    </message>
    <message>
        <source>--force and --keep-both cannot be given together</source>
        <translation>--force と --keep-both は同時に指定できません</translation>
    </message>
    <message>
        <source>Usage: sonavel [--record FILE [options] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
Try &apos;sonavel --help&apos; for more.
</source>
        <translation>使い方: sonavel [--record ファイル [オプション] | --list-devices | --list-takes | --toggle | --start | --stop | --pause | --resume | --mark | --status | --help]
詳しくは「sonavel --help」を実行してください。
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
        <translation>使い方: sonavel [オプション]
入力からの音声を MP3 ファイルに録音します。

オプションなしでは録音ダイアログを開きます。すでに開いていれば前面に
出します。

ディスプレイなしで:
  --list-devices      すべての録音デバイスを一覧表示し、それぞれの下に
                      その入力を 2 文字下げて表示します
  --list-takes        録音の一覧を新しい順に 1 行ずつ表示します: 開始、
                      長さ、サイズ、ファイル、デバイスと入力、状態
                      (タブ区切り)
  --record ファイル   ファイルに 1 つ録音します。以下のオプションで録音の
                      内容を選び、指定しないものはダイアログの保存された
                      設定から取ります:
    --device 名前     録音デバイス
    --line 名前       そのデバイスの入力
    --bitrate KBPS    %1
    --sample-rate HZ  %2
    --volume パーセント  入力音量 (0〜100)
    --duration 秒数   この時間で停止します。指定しない場合は Ctrl-C、
                      SIGTERM、SIGHUP で録音を終えます (ファイルは常に完全)
    --force           ファイルがすでにあれば置き換えます
</translation>
    </message>
    <message>
        <source>    --keep-both       if FILE exists, keep it and record to the next free
                      name beside it (&quot;talk 2.mp3&quot;, &quot;talk 3.mp3&quot;, ...)
FILE may hold the date and time of the start: %Y (year), %m (month), %d
(day), %H (hour), %M (minute), %S (second), and %% for a %; so
&quot;lecture %Y-%m-%d.mp3&quot; names each day&apos;s take.
</source>
        <translation>    --keep-both       ファイルがすでにあれば残し、その隣の空いている次の
                      名前に録音します (「talk 2.mp3」、「talk 3.mp3」...)
ファイル名には開始の日時を入れられます: %Y (年)、%m (月)、%d (日)、
%H (時)、%M (分)、%S (秒)、%% は % そのもの。たとえば
「講義 %Y-%m-%d.mp3」で毎日の録音に名前が付きます。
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
        <translation>デバイスや入力は、その名前で始まるものが 1 つだけなら、名前の先頭だけで
(大文字と小文字を区別せずに) 指定できます。

実行中のダイアログを、セッションバス経由で操作します:
  --toggle            録音を開始、または実行中の録音を停止します
  --start             録音を開始します (ダイアログがなければ開きます)
  --stop              録音を停止します。ファイルが完成してから応答します
  --pause             録音を一時停止します。--resume まで何も録音しません
  --resume            同じファイルへの録音を再開します
  --mark              録音の現在時刻に印を付けます。停止時に印はファイルの
                      チャプターになり、隣にラベルファイルができます
  --status            idle、recording、paused、stopping のいずれかと、
                      ファイル、長さ、サイズを表示します (待機中は前回の録音)
</translation>
    </message>
    <message>
        <source>  --takes             open the Takes window, to play, rename or trash a take
                      (with no dialog running, open one)
</source>
        <translation>  --takes             録音一覧ウィンドウを開き、録音の再生、名前の変更、
                      削除ができます (ダイアログがなければ開きます)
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
  -h, --help          このヘルプを表示します
  --version           バージョンを表示します

終了ステータス: 0 は完了 (録音を保存)、1 は失敗 (理由は標準エラー出力)、
2 はオプションが受け付けられなかった場合です。
</translation>
    </message>
    <message>
        <source>the MP3 bit rate: %1</source>
        <translation>MP3 のビットレート: %1</translation>
    </message>
    <message>
        <source>the sample rate: %1</source>
        <translation>サンプルレート: %1</translation>
    </message>
    <message>
        <source>    --echo-cancel on|off  take the speakers&apos; echo out of the microphone on
                      the call device (on unless the settings say off)
    --noise-reduction on|off  reduce the microphone&apos;s steady background
                      noise, on any device (off unless the settings say
                      on)
</source>
        <translation>    --echo-cancel on|off  通話用デバイスでマイクからスピーカーのエコーを
                      除きます (設定でオフでない限りオン)
    --noise-reduction on|off  どのデバイスでもマイクの定常的な背景ノイズを
                      減らします (設定でオンでない限りオフ)
</translation>
    </message>
</context>
<context>
    <name>commandLineChoices</name>
    <message>
        <source>There are no devices.</source>
        <translation>デバイスがありません。</translation>
    </message>
    <message>
        <source>The devices are:</source>
        <translation>デバイス:</translation>
    </message>
    <message>
        <source>There are no lines of %1.</source>
        <translation>%1 には入力がありません。</translation>
    </message>
    <message>
        <source>The lines of %1 are:</source>
        <translation>%1 の入力:</translation>
    </message>
    <message>
        <source>Give --bitrate and --sample-rate.</source>
        <translation>--bitrate と --sample-rate を指定してください。</translation>
    </message>
    <message>
        <source>No device is chosen: give --device NAME.</source>
        <translation>デバイスが選ばれていません: --device 名前 を指定してください。</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; could be any of:</source>
        <translation>デバイス「%1」は次のどれにも当てはまります:</translation>
    </message>
    <message>
        <source>No line is chosen: give --line NAME.</source>
        <translation>入力が選ばれていません: --line 名前 を指定してください。</translation>
    </message>
    <message>
        <source>Line &quot;%1&quot; could be any of:</source>
        <translation>入力「%1」は次のどれにも当てはまります:</translation>
    </message>
    <message>
        <source>%1 already exists; give --force to replace it.</source>
        <translation>%1 はすでにあります。置き換えるには --force を指定してください。</translation>
    </message>
</context>
<context>
    <name>commandLineTake</name>
    <message>
        <source>input silent</source>
        <translation>入力が無音</translation>
    </message>
    <message>
        <source>input %1 dB</source>
        <translation>入力 %1 dB</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>%1 に録音中</translation>
    </message>
</context>
<context>
    <name>deviceLineLists</name>
    <message>
        <source>%1 was removed</source>
        <translation>%1 が取り外されました</translation>
    </message>
</context>
<context>
    <name>dialogBoxes</name>
    <message>
        <source>&amp;Replace</source>
        <translation>置き換える(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>両方残す(&amp;K)</translation>
    </message>
</context>
<context>
    <name>dialogControls</name>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation>録音開始</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>デバイス(&amp;D):</translation>
    </message>
    <message>
        <source>L&amp;ine:</source>
        <translation>入力(&amp;I):</translation>
    </message>
    <message>
        <source>&amp;Bit Rate:</source>
        <translation>音質(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Sample Rate:</source>
        <translation>周波数(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>音量(&amp;V):</translation>
    </message>
    <message>
        <source>Save mp3 &amp;to:</source>
        <translation>保存先(&amp;T):</translation>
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
        <translation>一時停止(&amp;P)</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>ファイルを選択</translation>
    </message>
    <message>
        <source>P&amp;lay</source>
        <translation>再生(&amp;L)</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>場所を開く(&amp;F)</translation>
    </message>
    <message>
        <source>Ta&amp;kes…</source>
        <translation>一覧(&amp;K)…</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>マーク(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Cancel the speakers&apos; echo on calls</source>
        <translation>通話時にスピーカーのエコーを除去(&amp;C)</translation>
    </message>
    <message>
        <source>Take</source>
        <translation>録音</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>再開(&amp;R)</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>停止中...</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>録音停止</translation>
    </message>
    <message>
        <source>&amp;Reduce background noise</source>
        <translation>背景ノイズを低減(&amp;R)</translation>
    </message>
</context>
<context>
    <name>dialogTake</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 はすでにあります。置き換えますか？</translation>
    </message>
    <message>
        <source>Choose a device.</source>
        <translation>デバイスを選んでください。</translation>
    </message>
    <message>
        <source>%1: choose a device.</source>
        <translation>%1: デバイスを選んでください。</translation>
    </message>
    <message>
        <source>Choose a line for %1.</source>
        <translation>%1 の入力を選んでください。</translation>
    </message>
    <message>
        <source>Choose a bit rate.</source>
        <translation>ビットレートを選んでください。</translation>
    </message>
    <message>
        <source>Choose a sample rate.</source>
        <translation>サンプルレートを選んでください。</translation>
    </message>
    <message>
        <source>The take up to then is in %1.</source>
        <translation>それまでの録音は %1 にあります。</translation>
    </message>
    <message>
        <source>The sound server stopped.</source>
        <translation>サウンドサーバーが停止しました。</translation>
    </message>
</context>
<context>
    <name>engineFault</name>
    <message>
        <source>Device not found.</source>
        <translation>デバイスが見つかりません。</translation>
    </message>
    <message>
        <source>Can&apos;t open WaveIN Device.</source>
        <translation>録音デバイスを開けません。</translation>
    </message>
    <message>
        <source>Can&apos;t create WAVE recording thread.</source>
        <translation>録音スレッドを作成できません。</translation>
    </message>
    <message>
        <source>Can&apos;t allocate memory for WAVE buffer.</source>
        <translation>録音バッファーのメモリを確保できません。</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 1.</source>
        <translation>バッファー 1 の準備中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Error preparing WAVEHDR 2.</source>
        <translation>バッファー 2 の準備中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 1.</source>
        <translation>バッファー 1 をキューに入れる際にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Error queueing WAVEHDR 2.</source>
        <translation>バッファー 2 をキューに入れる際にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Error starting record.</source>
        <translation>録音の開始中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Can&apos;t open Mixer Device.</source>
        <translation>デバイスのミキサーを開けません。</translation>
    </message>
    <message>
        <source>Mixer&apos;s line not found.</source>
        <translation>ミキサーの入力が見つかりません。</translation>
    </message>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>lame_enc.DLL の読み込み中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>LAME のインターフェースを取得できません</translation>
    </message>
    <message>
        <source>ERRORR in beInitStream.</source>
        <translation>beInitStream でエラーが発生しました。</translation>
    </message>
    <message>
        <source>Can&apos;t create MP3 file.</source>
        <translation>MP3 ファイルを作成できません。</translation>
    </message>
    <message>
        <source>The file is being recorded by another take.</source>
        <translation>このファイルには別の録音が書き込み中です。</translation>
    </message>
    <message>
        <source>Recording stopped: </source>
        <translation>録音を停止しました: </translation>
    </message>
    <message>
        <source>Recording stopped: the MP3 encoder failed.</source>
        <translation>録音を停止しました: MP3 エンコーダーが失敗しました。</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full</source>
        <translation>録音を停止しました: ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>The device stopped delivering sound.</source>
        <translation>デバイスから音声が届かなくなりました。</translation>
    </message>
    <message>
        <source>Recording stopped: the file has reached the size limit</source>
        <translation>録音を停止しました: ファイルがサイズの上限に達しました</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>メモリが足りません。</translation>
    </message>
    <message>
        <source>Too many open files.</source>
        <translation>開いているファイルが多すぎます。</translation>
    </message>
</context>
<context>
    <name>engineText</name>
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 はもうありません。</translation>
    </message>
    <message>
        <source>%1 could not be opened: it may have gone or be busy.</source>
        <translation>%1 を開けませんでした: 取り外されたか使用中の可能性があります。</translation>
    </message>
    <message>
        <source>The settings of %1 could not be reached.</source>
        <translation>%1 の設定にアクセスできませんでした。</translation>
    </message>
    <message>
        <source>%1 has no line %2 any more.</source>
        <translation>%1 に入力 %2 はもうありません。</translation>
    </message>
    <message>
        <source>The MP3 encoder (liblame_enc.so) was not found beside the program or in the system&apos;s library folders.</source>
        <translation>MP3 エンコーダー (liblame_enc.so) がプログラムの隣にもシステムのライブラリフォルダーにも見つかりません。</translation>
    </message>
    <message>
        <source>The MP3 encoder found (liblame_enc.so) lacks what is asked of it.</source>
        <translation>見つかった MP3 エンコーダー (liblame_enc.so) には必要な機能がありません。</translation>
    </message>
    <message>
        <source>No sound server is running</source>
        <translation>サウンドサーバーが動作していません</translation>
    </message>
</context>
<context>
    <name>inputMonitor</name>
    <message>
        <source>Microphone</source>
        <translation>マイク</translation>
    </message>
    <message>
        <source>speakers</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
</context>
<context>
    <name>remoteClient</name>
    <message>
        <source>Sonavel is not running.</source>
        <translation>Sonavel は実行されていません。</translation>
    </message>
    <message>
        <source>Sonavel did not answer.</source>
        <translation>Sonavel から応答がありません。</translation>
    </message>
</context>
<context>
    <name>remoteControl</name>
    <message>
        <source>The take did not start; the Sonavel window says why.</source>
        <translation>録音は開始されませんでした。理由は Sonavel のウィンドウに表示されています。</translation>
    </message>
    <message>
        <source>The take waits for an answer in the Sonavel window.</source>
        <translation>録音は Sonavel のウィンドウで応答を待っています。</translation>
    </message>
    <message>
        <source>No take is running.</source>
        <translation>録音は実行されていません。</translation>
    </message>
    <message>
        <source>Sonavel is busy: a take is stopping or its window waits for an answer.</source>
        <translation>Sonavel は処理中です: 録音の停止中か、ウィンドウが応答を待っています。</translation>
    </message>
</context>
<context>
    <name>settingsTable</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: 読み込めません</translation>
    </message>
    <message>
        <source>%1 has no %2.</source>
        <translation>%1 に %2 がありません。</translation>
    </message>
</context>
<context>
    <name>sleepInhibitor</name>
    <message>
        <source>Recording to %1</source>
        <translation>%1 に録音中</translation>
    </message>
</context>
<context>
    <name>sonavelCommand</name>
    <message>
        <source>There is no display to open the Takes window on.
</source>
        <translation>録音一覧ウィンドウを開くディスプレイがありません。
</translation>
    </message>
    <message>
        <source>The list of takes cannot be read: %1
</source>
        <translation>録音の一覧を読み込めません: %1
</translation>
    </message>
</context>
<context>
    <name>statusStrip</name>
    <message>
        <source>Saved to %1</source>
        <translation>%1 に保存しました</translation>
    </message>
</context>
<context>
    <name>storedInput</name>
    <message>
        <source>%1 is not connected</source>
        <translation>%1 は接続されていません</translation>
    </message>
</context>
<context>
    <name>takeHealth</name>
    <message>
        <source>recording</source>
        <translation>録音中</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>1 gap</source>
        <translation>途切れ 1 か所</translation>
    </message>
    <message>
        <source>%1 gaps</source>
        <translation>途切れ %1 か所</translation>
    </message>
    <message>
        <source>clipped %1 s</source>
        <translation>クリッピング %1 秒</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>マーク 1 個</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>マーク %1 個</translation>
    </message>
</context>
<context>
    <name>takeIndex</name>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>Another program holds the list of takes.</source>
        <translation>録音の一覧を別のプログラムが使用中です。</translation>
    </message>
</context>
<context>
    <name>takeRequestBuilder</name>
    <message>
        <source>Options still blank!</source>
        <translation>まだ選ばれていない項目があります！</translation>
    </message>
    <message>
        <source>Volume must be a whole number from 0 to 100.</source>
        <translation>音量は 0 から 100 までの整数にしてください。</translation>
    </message>
</context>
<context>
    <name>takeText</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 時間 %2 分</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1.%2 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>1 mark</source>
        <translation>マーク 1 個</translation>
    </message>
    <message>
        <source>%1 marks</source>
        <translation>マーク %1 個</translation>
    </message>
    <message>
        <source>1 gap (%1)</source>
        <translation>途切れ 1 か所 (%1)</translation>
    </message>
    <message>
        <source>%1 gaps (%2)</source>
        <translation>途切れ %1 か所 (%2)</translation>
    </message>
    <message>
        <source>clipped %1</source>
        <translation>クリッピング %1</translation>
    </message>
    <message>
        <source>echo cancelled</source>
        <translation>エコー除去</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>%1 left on disk</source>
        <translation>ディスクの残り %1</translation>
    </message>
    <message>
        <source>Input lost at %1: waiting for %2 to come back</source>
        <translation>%1 で入力が途切れました: %2 が戻るのを待っています</translation>
    </message>
    <message>
        <source>Input back after %1; the gap lies in the pause, which the file leaves out</source>
        <translation>%1 後に入力が戻りました。途切れは一時停止中だったため、ファイルには含まれません</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence where the take was not paused</source>
        <translation>%1 後に入力が戻りました。一時停止していなかった部分の途切れは無音として残ります</translation>
    </message>
    <message>
        <source>Input back after %1; the gap is kept as silence</source>
        <translation>%1 後に入力が戻りました。途切れは無音として残ります</translation>
    </message>
    <message>
        <source>The disk is nearly full: %1 left</source>
        <translation>ディスクがいっぱいになりかけています: 残り %1</translation>
    </message>
    <message>
        <source>records at %1 kbps</source>
        <translation>%1 kbps で録音</translation>
    </message>
    <message>
        <source>%1.%2 s of sound were lost: the file could not be written fast enough</source>
        <translation>%1.%2 秒の音声が失われました: ファイルの書き込みが間に合いませんでした</translation>
    </message>
    <message>
        <source>The file was removed during the take: it was written again with everything recorded</source>
        <translation>録音中にファイルが削除されました: 録音した内容すべてで書き直しました</translation>
    </message>
    <message>
        <source>No sound from %1: check the input and the volume</source>
        <translation>%1 から音声がありません: 入力と音量を確認してください</translation>
    </message>
    <message>
        <source>The input is clipping: lower the volume</source>
        <translation>入力がクリッピングしています: 音量を下げてください</translation>
    </message>
    <message>
        <source>No sound from the microphone: check the input and the volume</source>
        <translation>マイクから音声がありません: 入力と音量を確認してください</translation>
    </message>
    <message>
        <source>No sound from the speakers</source>
        <translation>スピーカーから音声がありません</translation>
    </message>
    <message>
        <source>The microphone is clipping: lower the volume</source>
        <translation>マイクがクリッピングしています: 音量を下げてください</translation>
    </message>
    <message>
        <source>The speakers are clipping: lower what they play</source>
        <translation>スピーカーがクリッピングしています: 再生音量を下げてください</translation>
    </message>
    <message>
        <source>noise reduced</source>
        <translation>ノイズ低減済み</translation>
    </message>
    <message>
        <source>No sound from %1</source>
        <translation>%1 から音声がありません</translation>
    </message>
    <message>
        <source>%1 is clipping: lower what it plays</source>
        <translation>%1 がクリッピングしています: 再生音量を下げてください</translation>
    </message>
</context>
<context>
    <name>takesWindow</name>
    <message>
        <source>Takes</source>
        <translation>録音一覧</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>録音日時</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>場所を開く(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>名前を変更(&amp;R)…</translation>
    </message>
    <message>
        <source>Move to &amp;trash</source>
        <translation>ゴミ箱へ移動(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Drop from list</source>
        <translation>一覧から外す(&amp;D)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Mark %1</source>
        <translation>マーク %1</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>一時停止(&amp;P)</translation>
    </message>
    <message>
        <source>The take cannot be played.</source>
        <translation>録音を再生できません。</translation>
    </message>
    <message>
        <source>Playback stopped.</source>
        <translation>再生が停止しました。</translation>
    </message>
    <message>
        <source>A name cannot hold a &quot;/&quot;.</source>
        <translation>名前に「/」は使えません。</translation>
    </message>
    <message>
        <source>A file named &quot;%1&quot; is already there.</source>
        <translation>「%1」という名前のファイルがすでにあります。</translation>
    </message>
    <message>
        <source>The take cannot be renamed.</source>
        <translation>録音の名前を変更できません。</translation>
    </message>
    <message>
        <source>The list of takes cannot be written.</source>
        <translation>録音の一覧を書き込めません。</translation>
    </message>
    <message>
        <source>The take cannot be moved to the trash.</source>
        <translation>録音をゴミ箱へ移動できません。</translation>
    </message>
    <message>
        <source>Rename take</source>
        <translation>録音の名前を変更</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新しい名前:</translation>
    </message>
</context>
</TS>
