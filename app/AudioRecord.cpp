#include "app/AudioRecord.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "client/audio/OpenAlOutput.h"
#include "client/audio/WavFile.h"
#include "engine/core/Log.h"

namespace islet::app {

AudioRecorder::AudioRecorder() : mix_(std::make_unique<client::WavData>()) {
  output_ = std::make_unique<client::CurrentOutput>(client::OpenAlOutput::OpenLoopback(kRate, error_));
  mix_->rate = kRate;
  mix_->channels = 2;
}

AudioRecorder::~AudioRecorder() = default;

bool AudioRecorder::Ok() const { return output_->Get() != nullptr; }

const client::OpenAlOutput& AudioRecorder::Output() const { return *output_->Get(); }

void AudioRecorder::Attach(SimOptions& sim) {
  double dt = sim.dt;
  sim.onStep = [this, dt] {
    if (!Ok()) return;
    seconds_ += dt;
    // Whole samples per frame, with the fraction carried, so the mix keeps to game time.
    long long upTo = std::llround(seconds_ * kRate);
    output_->Get()->Render(static_cast<int>(upTo - frames_), mix_->samples);
    frames_ = upTo;
  };
}

std::string RecordPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.extension() != ".wav") return "'" + path + "' is not a .wav file name";
  std::error_code ec;
  if (fs::is_directory(p, ec)) return "'" + path + "' is a folder";
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (!fs::is_directory(dir, ec)) return "the folder of '" + path + "' does not exist";
  if (access(dir.c_str(), W_OK) != 0) return "the folder of '" + path + "' is not writable";
  return "";
}

int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options) {
  AudioRecorder recorder;
  if (!recorder.Ok()) {
    std::fprintf(stderr, "islet: %s\n", recorder.Error().c_str());
    return 1;
  }
  SimOptions sim;
  sim.seed = session.seed;
  sim.dataDir = session.dataDir;
  sim.autoplay = false;
  sim.quiet = true;
  sim.script = options.script.value_or(std::vector<ScriptCommand>{});
  // The frames run after the script; half a step short so float time never adds one more.
  ParsedScript frames = ParseScript("wait " + std::to_string((static_cast<double>(options.frames) - 0.5) * sim.dt));
  sim.script->insert(sim.script->end(), frames.commands.begin(), frames.commands.end());
  sim.maxGameSeconds += static_cast<double>(options.frames) * sim.dt;
  recorder.Attach(sim);
  Log::SetConsoleEnabled(false);
  LogCapture errors;
  int status = 0;
  {
    SimRunner runner(sim);
    status = runner.Run();
  }
  for (auto& line : errors.Lines())
    if (line.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  if (!client::WriteWav(options.recordAudio, recorder.Mix())) {
    std::fprintf(stderr, "islet: cannot write the recording %s\n", options.recordAudio.c_str());
    return 1;
  }
  std::printf("islet: wrote %s (%.2f s)\n", options.recordAudio.c_str(),
              static_cast<double>(recorder.Mix().samples.size()) / 2 / AudioRecorder::kRate);
  return status;
}

}  // namespace islet::app
