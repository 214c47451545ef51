// Programs built to run under node see the host's environment, as native programs do
// (emscripten otherwise gives them a made-up one).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  for (var name in process.env) ENV[name] = process.env[name];
});
