/* A PipeWire source that drives its own graph on a clock of its own: a
 * card whose crystal runs PPM parts per million fast against
 * CLOCK_MONOTONIC, as pacedWriter.py is for a pipe source. On PipeWire a
 * pipe source is read at its graph's rate, whoever writes it, so only a
 * driver of its own gives the microphone a second clock there.
 *
 *     pacedSource NAME RAW-FILE RATE PPM
 *
 * RAW-FILE: 16-bit stereo frames, played once, then silence. Its node is
 * the driver of whatever records it: every cycle is a hundredth of a second
 * of its own clock, RATE/100 frames, and the cycles come that much more
 * often against CLOCK_MONOTONIC. (Cycles of other lengths the graph would
 * cut or pad to its quantum, and the offset would be lost.)
 */
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <pipewire/pipewire.h>
#include <spa/node/io.h>
#include <spa/param/audio/format-utils.h>

#define FRAME_BYTES 4
#define CYCLES_PER_SECOND 100

struct paced {
    struct pw_main_loop* loop;
    struct pw_stream* stream;
    struct spa_io_clock* clock;
    FILE* sound;
    unsigned rate;
    unsigned long long cycleNs; /* one cycle of its own clock, in CLOCK_MONOTONIC's */
    unsigned long long written;
};

static unsigned long long Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (unsigned long long)now.tv_sec * 1000000000ULL + (unsigned long long)now.tv_nsec;
}

static void OnIoChanged(void* data, uint32_t id, void* area, uint32_t size) {
    struct paced* paced = data;
    if (id == SPA_IO_Clock) paced->clock = area && size >= sizeof(struct spa_io_clock) ? area : NULL;
}

/* One cycle's frames, and the clock as a card's driver tells it. */
static void OnProcess(void* data) {
    struct paced* paced = data;
    struct pw_buffer* buffer = pw_stream_dequeue_buffer(paced->stream);
    if (!buffer) return;
    struct spa_data* plane = &buffer->buffer->datas[0];
    const unsigned long long now = Now();
    unsigned long long due = paced->rate / CYCLES_PER_SECOND;
    const unsigned long long room = plane->maxsize / FRAME_BYTES;
    if (due > room) due = room;
    size_t got = fread(plane->data, FRAME_BYTES, due, paced->sound);
    memset((char*)plane->data + got * FRAME_BYTES, 0, (due - got) * FRAME_BYTES);
    plane->chunk->offset = 0;
    plane->chunk->stride = FRAME_BYTES;
    plane->chunk->size = (uint32_t)(due * FRAME_BYTES);
    if (paced->clock) {
        paced->clock->nsec = now;
        paced->clock->rate = SPA_FRACTION(1, paced->rate);
        paced->clock->position = paced->written;
        paced->clock->duration = due;
        paced->clock->delay = 0;
        paced->clock->rate_diff = 1.0;
        paced->clock->next_nsec = now + paced->cycleNs;
    }
    paced->written += due;
    buffer->size = due;
    pw_stream_queue_buffer(paced->stream, buffer);
}

static void OnTick(void* data, uint64_t expirations) {
    struct paced* paced = data;
    (void)expirations;
    if (pw_stream_is_driving(paced->stream)) pw_stream_trigger_process(paced->stream);
}

static void OnSignal(void* data, int number) {
    (void)number;
    pw_main_loop_quit(((struct paced*)data)->loop);
}

static const struct pw_stream_events events = {
    PW_VERSION_STREAM_EVENTS,
    .io_changed = OnIoChanged,
    .process = OnProcess,
};

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: pacedSource NAME RAW-FILE RATE PPM\n");
        return 2;
    }
    struct paced paced = {0};
    paced.rate = (unsigned)atoi(argv[3]);
    paced.cycleNs =
        (unsigned long long)(1e9 / CYCLES_PER_SECOND / (1 + atof(argv[4]) * 1e-6) + 0.5);
    paced.sound = fopen(argv[2], "rb");
    if (!paced.sound) {
        perror(argv[2]);
        return 1;
    }
    pw_init(&argc, &argv);
    paced.loop = pw_main_loop_new(NULL);
    struct pw_loop* loop = pw_main_loop_get_loop(paced.loop);
    pw_loop_add_signal(loop, SIGINT, OnSignal, &paced);
    pw_loop_add_signal(loop, SIGTERM, OnSignal, &paced);
    char quantum[32];
    snprintf(quantum, sizeof quantum, "%u/%u", paced.rate / CYCLES_PER_SECOND, paced.rate);
    paced.stream = pw_stream_new_simple(
        loop, argv[1],
        pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CLASS, "Audio/Source",
                          PW_KEY_NODE_NAME, argv[1], PW_KEY_NODE_DESCRIPTION, argv[1],
                          PW_KEY_NODE_DRIVER, "true", PW_KEY_PRIORITY_DRIVER, "30000",
                          PW_KEY_NODE_LATENCY, quantum, NULL),
        &events, &paced);
    unsigned char built[1024];
    struct spa_pod_builder builder = SPA_POD_BUILDER_INIT(built, sizeof built);
    const struct spa_pod* params[1];
    params[0] = spa_format_audio_raw_build(
        &builder, SPA_PARAM_EnumFormat,
        &SPA_AUDIO_INFO_RAW_INIT(.format = SPA_AUDIO_FORMAT_S16_LE, .channels = 2, .rate = paced.rate,
                                 .position = {SPA_AUDIO_CHANNEL_FL, SPA_AUDIO_CHANNEL_FR}));
    if (pw_stream_connect(paced.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS, params, 1) < 0) {
        fprintf(stderr, "pacedSource: cannot connect the stream\n");
        return 1;
    }
    struct spa_source* tick = pw_loop_add_timer(loop, OnTick, &paced);
    struct timespec first = {0, (long)paced.cycleNs}, every = {0, (long)paced.cycleNs};
    pw_loop_update_timer(loop, tick, &first, &every, false);
    pw_main_loop_run(paced.loop);
    pw_stream_destroy(paced.stream);
    pw_main_loop_destroy(paced.loop);
    fclose(paced.sound);
    pw_deinit();
    return 0;
}
