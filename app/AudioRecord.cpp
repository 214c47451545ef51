/*
 * Records the sound of a scripted run to a WAV file. RecordAudio hooks an AudioRecorder into the
 * run's step callback, which mixes samples as game time advances, and writes the collected mix
 * once the run is over.
 */
#include "app/AudioRecord.h"

#include <cmath>
#include <cstdio>

#include "client/audio/OpenAlOutput.h"
#include "client/audio/WavFile.h"

namespace islet::app {

AudioRecorder::AudioRecorder() : mix_(std::make_unique<client::WavData>()) {
  // Opened in the body because error_ is declared after output_ and would not be constructed yet
  // in the initializer list.
  output_ = std::make_unique<client::CurrentOutput>(client::OpenAlOutput::OpenLoopback(kRate, error_));
  mix_->rate = kRate;
  mix_->channels = 2;
}

AudioRecorder::~AudioRecorder() = default;

bool AudioRecorder::Ok() const { return output_->Get() != nullptr; }

const client::OpenAlOutput& AudioRecorder::Output() const { return *output_->Get(); }

void AudioRecorder::Attach(SimOptions& sim) {
  double dt = sim.dt;
  // The callback holds `this`, so the recorder must outlive the run.
  sim.onStep = [this, dt] {
    if (!Ok()) return;
    seconds_ += dt;
    // Whole samples per frame, with the fraction carried, so the mix keeps to game time.
    long long upTo = std::llround(seconds_ * kRate);
    // At dt 0.016 a frame is 705.6 samples: the first call mixes 706, the second 1411 - 706 = 705.
    output_->Get()->Render(static_cast<int>(upTo - frames_), mix_->samples);
    frames_ = upTo;
  };
}

std::string RecordPathProblem(const std::string& path) { return OutputPathProblem(path, ".wav"); }

int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options) {
  AudioRecorder recorder;
  if (!recorder.Ok()) {
    std::fprintf(stderr, "islet: %s\n", recorder.Error().c_str());
    return 1;
  }
  SimOptions sim = ScriptedFramesRun(session, options);
  recorder.Attach(sim);
  int status = RunQuietly(std::move(sim));
  // Written even when the run failed; its status is still returned below.
  if (!client::WriteWav(options.recordAudio, recorder.Mix())) {
    std::fprintf(stderr, "islet: cannot write the recording %s\n", options.recordAudio.c_str());
    return 1;
  }
  // Two values per stereo frame: 88200 values are 1.00 s.
  std::printf("islet: wrote %s (%.2f s)\n", options.recordAudio.c_str(),
              static_cast<double>(recorder.Mix().samples.size()) / 2 / AudioRecorder::kRate);
  return status;
}

}  // namespace islet::app
