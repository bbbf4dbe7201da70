#include "recording/takeSource.h"

#include <algorithm>

#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/captureFormat.h"
#include "platform/engineError.h"
#include "platform/utf16Text.h"
#include "platform/waveIn.h"
#include "recording/takeTimeline.h"

namespace {
constexpr std::uint64_t BytesOf(std::chrono::seconds time) {
    return std::uint64_t(time.count()) * captureFormat::bytesPerSecond;
}

// The stream from one position to a later one; none when the device ran
// ahead of the take's clock.
constexpr std::uint64_t Between(std::uint64_t from, std::uint64_t to) { return to > from ? to - from : 0; }

std::string NameOf(const waveInDevice& device) {
    std::u16string_view name(device.caps.szPname);
    return utf16Text::ToUtf8(name).value_or("");
}

std::string KeyOf(const waveInDevice& device) {
    std::string key;
    if (waveInGetDeviceKey(device.deviceId, &key) != MMSYSERR_NOERROR)
        return {};
    return key;
}
}  // namespace

takeSource::takeSource(waveInDeviceList& devices, takeTimeline& timeline, const recordingRequest& request,
                       positionFunction positionNow, std::chrono::seconds gapLimit)
    : devices(devices), timeline(timeline), request(request), positionNow(std::move(positionNow)),
      gapLimit(gapLimit) {}

void takeSource::PrepareLine(waveInDevice& device, const recordingRequest& request) {
    device.mixer.Open();
    mixerLine* line = device.mixer.FindLine(request.line.c_str());
    line->Unmute();
    line->SetVolume(request.volume);
    line->Select();
    device.mixer.Close();
    device.SetCleaning(request.cleaning);
}

void takeSource::Start(waveInDevice& started) {
    key = KeyOf(started);
    if (key.empty())
        key = NameOf(started);
    started.Start(&timeline);
    device = &started;
    HearCleaning(started);
}

void takeSource::HearCleaning(const waveInDevice& started) {
    echoCancelled = echoCancelled || started.Cleaned().echoCancel;
    noiseReduced = noiseReduced || started.Cleaned().noiseReduction;
}

void takeSource::Notice(std::uint64_t position) {
    if (device && device->StoppedDelivering())
        Lose();
    CountLostSound();
    FollowStall(position);
    if (!Waiting())
        return;
    timeline.FillTo(position);
    if (Between(absentFrom, position) > BytesOf(gapLimit))
        gaveUp = true;
}

void takeSource::Follow(std::uint64_t position) {
    Notice(position);
    if (Waiting())
        TryRejoin(position);
}

// The device has returned its buffers and refuses new ones; stopped, it lets
// go of the timeline. It is not touched again (the device list may end it at
// its next refresh), unless a write held its capture thread past the stop:
// then it still holds the timeline, and the list keeps it until released.
void takeSource::Lose() {
    device->Stop();
    leaving = device->DeliveriesEnded() ? nullptr : device;
    CountLostSound();
    lostBefore += device->LostBytes();
    lostSeen = lostBefore;
    device = nullptr;
    // A stall that ends in the source's going is one absence.
    if (stalled)
        stalled = false;
    else {
        absentFrom = timeline.Position();
        ++absences;
    }
    knownChanges = waveInGetDeviceChangeCount();
    retryAt = absentFrom + BytesOf(retryInterval);
}

// The stall began as long ago as the device has waited for sound.
void takeSource::FollowStall(std::uint64_t position) {
    const std::uint64_t stalledBytes = device ? device->StalledBytes() : 0;
    if (stalledBytes > 0 && !stalled) {
        stalled = true;
        ++absences;
        absentFrom = Between(stalledBytes, position);
    } else if (stalledBytes == 0 && stalled) {
        stalled = false;
        lastAbsence = Between(absentFrom, position);
        absentBytes += lastAbsence;
    }
}

std::uint64_t takeSource::LostBytes() {
    return lostBefore + (device ? device->LostBytes() : 0);
}

// Sound lost once, or again after a while, is a gap of its own; a count that
// goes on growing from one look to the next is the same gap.
void takeSource::CountLostSound() {
    const std::uint64_t lost = LostBytes();
    const bool growing = lost > lostSeen;
    if (growing && !lostGrowing)
        ++lostStretches;
    lostGrowing = growing;
    lostSeen = lost;
}

std::uint64_t takeSource::GapBytes(std::uint64_t position) {
    const std::uint64_t open = Away() ? Between(absentFrom, position) : 0;
    return absentBytes + open + LostBytes();
}

void takeSource::TryRejoin(std::uint64_t position) {
    const DWORD changes = waveInGetDeviceChangeCount();
    if (changes == knownChanges && position < retryAt)
        return;
    knownChanges = changes;
    retryAt = position + BytesOf(retryInterval);
    waveInDevice* found = FindAgain();
    if (!found)
        return;
    try {
        PrepareLine(*found, request);
    } catch (const engineError&) {
        // A source back with its lines changed is recorded as it comes.
    }
    // Its sound begins about now: the silence up to here goes before it.
    timeline.PlaceNextAt(position);
    try {
        found->Start(&timeline);
    } catch (const engineError&) {
        return;
    }
    // Opening a stream may take a while: its sound begins once it is
    // started. (Its first buffer comes seconds later, so this is in time.)
    position = std::max(position, positionNow());
    timeline.PlaceNextAt(position);
    device = found;
    HearCleaning(*found);
    lastAbsence = Between(absentFrom, position);
    absentBytes += lastAbsence;
}

waveInDevice* takeSource::FindAgain() {
    devices.Refresh();
    for (waveInDevice* candidate : devices.GetDevices())
        if (IsTheSource(*candidate))
            return candidate;
    return nullptr;
}

bool takeSource::IsTheSource(waveInDevice& candidate) const {
    const std::string candidateKey = KeyOf(candidate);
    return (candidateKey.empty() ? NameOf(candidate) : candidateKey) == key;
}
