// mix_device.cpp: the software mix and its WAV file (mix_device.h).
// Depends on: mix_device.h, synth.h.
#include "audio/mix_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace audio {

// Synthesises a clip on its first request and returns the cached copy afterwards. Start keeps a
// pointer to the result in the voice; that holds because std::map never moves its entries when
// others are added, and nothing here erases from clips_.
const Samples& MixDevice::ClipFor(const std::string& name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  return clips_[name] = SynthesiseClip(name);
}

MixDevice::VoiceId MixDevice::NewVoice() {
  // Indexing the map creates the entry: a silent voice at gain 1 with no clip. Ids count up from 1
  // and are not reused after FreeVoice.
  voices_[next_];
  return next_++;
}

void MixDevice::FreeVoice(VoiceId voice) { voices_.erase(voice); }

void MixDevice::Start(VoiceId voice, const std::string& clip) {
  Voice& v = voices_.at(voice);
  v.clip = &ClipFor(clip);
  v.at = 0;
  // An empty clip never counts as playing, so Advance can index the clip without checking its
  // size. Gain and loop carry over from before.
  v.playing = !v.clip->empty();
  cues_.push_back({static_cast<std::uint64_t>(mix_.size()), clip});
}

void MixDevice::Stop(VoiceId voice) { voices_.at(voice).playing = false; }
void MixDevice::SetGain(VoiceId voice, float gain) { voices_.at(voice).gain = gain; }
void MixDevice::SetLoop(VoiceId voice, bool loop) { voices_.at(voice).loop = loop; }
bool MixDevice::Sounding(VoiceId voice) { return voices_.at(voice).playing; }

void MixDevice::SetMusicPlaying(bool playing) { musicPlaying_ = playing; }

void MixDevice::SetMusicTheme(MusicTheme theme) {
  Samples& samples = themes_[static_cast<int>(theme)];
  if (samples.empty()) samples = SynthesiseTheme(theme);
  music_ = &samples;
  // Choosing a theme rewinds it, even if it was already the current one; SetMusicPlaying leaves
  // the position alone, so paused music resumes where it stopped.
  musicAt_ = 0;
}

void MixDevice::Mark(std::string label) {
  cues_.push_back({static_cast<std::uint64_t>(mix_.size()), std::move(label)});
}

void MixDevice::Advance(double seconds) {
  owed_ += seconds * kSampleRate;
  const auto count = static_cast<std::size_t>(std::max(0.0, std::floor(owed_)));
  owed_ -= static_cast<double>(count);
  const std::size_t from = mix_.size();
  mix_.resize(from + count, 0.0f);
  // Taken after the resize, which may move the samples.
  float* out = mix_.data() + from;
  for (auto& [id, v] : voices_) {
    for (std::size_t i = 0; i < count && v.playing; ++i) {
      out[i] += v.gain * (*v.clip)[v.at];
      // At its end a looping voice goes on from sample 0 within the same call; any other stops,
      // leaving the rest of the span to the other voices and the music.
      if (++v.at == v.clip->size()) {
        v.at = 0;
        v.playing = v.loop;
      }
    }
  }
  if (musicPlaying_ && music_ && !music_->empty()) {
    for (std::size_t i = 0; i < count; ++i) {
      out[i] += kMusicGain * (*music_)[musicAt_];
      if (++musicAt_ == music_->size()) musicAt_ = 0;
    }
  }
}

namespace {

// Lowest byte first, as WAV requires, whatever the host's byte order: 16 becomes 10 00 00 00 in
// hex.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples, const std::vector<MixDevice::Cue>& cues) {
  std::vector<unsigned char> body;
  PutTag(body, "WAVE");
  PutTag(body, "fmt ");
  Put32(body, 16);
  Put16(body, 3);  // 32-bit float: a level over full scale reads as it was mixed, not clipped
  Put16(body, 1);  // mono
  Put32(body, kSampleRate);
  Put32(body, kSampleRate * 4);
  Put16(body, 4);
  Put16(body, 32);
  PutTag(body, "fact");
  Put32(body, 4);
  Put32(body, static_cast<std::uint32_t>(samples.size()));
  // The cues before the samples, so a reader that stops at "data" still finds them.
  if (!cues.empty()) {
    PutTag(body, "cue ");
    // The count field plus 24 bytes a point: two cues give 52.
    Put32(body, static_cast<std::uint32_t>(4 + 24 * cues.size()));
    Put32(body, static_cast<std::uint32_t>(cues.size()));
    for (std::size_t i = 0; i < cues.size(); ++i) {
      Put32(body, static_cast<std::uint32_t>(i + 1));
      Put32(body, static_cast<std::uint32_t>(cues[i].sample));
      PutTag(body, "data");
      Put32(body, 0);
      Put32(body, 0);
      Put32(body, static_cast<std::uint32_t>(cues[i].sample));
    }
    std::vector<unsigned char> labels;
    PutTag(labels, "adtl");
    for (std::size_t i = 0; i < cues.size(); ++i) {
      const std::string& text = cues[i].label;
      PutTag(labels, "labl");
      // Covers the cue id, the text and its terminator, but not the padding byte: "jump" gives 4 +
      // 4 + 1 = 9, and a pad follows.
      Put32(labels, static_cast<std::uint32_t>(4 + text.size() + 1));
      Put32(labels, static_cast<std::uint32_t>(i + 1));
      labels.insert(labels.end(), text.begin(), text.end());
      labels.push_back(0);
      if ((text.size() + 1) % 2) labels.push_back(0);  // chunks keep an even length
    }
    PutTag(body, "LIST");
    Put32(body, static_cast<std::uint32_t>(labels.size()));
    body.insert(body.end(), labels.begin(), labels.end());
  }
  PutTag(body, "data");
  Put32(body, static_cast<std::uint32_t>(samples.size() * 4));

  std::vector<unsigned char> head;
  PutTag(head, "RIFF");
  // Counts the samples too, though they are written after this header.
  Put32(head, static_cast<std::uint32_t>(body.size() + samples.size() * 4));
  head.insert(head.end(), body.begin(), body.end());

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out) return false;
  if (std::fwrite(head.data(), 1, head.size(), out.get()) != head.size()) return false;
  // A block at a time: a long session's samples are not copied whole once more.
  constexpr std::size_t kBlock = 1 << 16;
  std::vector<unsigned char> bytes;
  for (std::size_t from = 0; from < samples.size(); from += kBlock) {
    bytes.clear();
    for (std::size_t i = from; i < std::min(samples.size(), from + kBlock); ++i) {
      std::uint32_t bits = 0;
      // Copies the float's bit pattern unchanged, so Put32 can fix its byte order.
      std::memcpy(&bits, &samples[i], sizeof bits);
      Put32(bytes, bits);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) return false;
  }
  // Closing flushes buffered data, so a late write error still returns false; release() keeps the
  // deleter from closing the file twice.
  return std::fclose(out.release()) == 0;
}

}  // namespace audio
