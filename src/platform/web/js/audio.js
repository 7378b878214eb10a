// Web Audio for WebAudioOutput: clips as AudioBuffers, voices as buffer sources with a gain.
// The context starts locked; the first touch, click or key unlocks it. It is suspended while the
// game is paused (page.js: hidden, held upright, before the first touch), so music stops where it
// is and goes on from there. Every voice goes through one limiter, so a pile of sounds (a booster
// starting over a run of taps) is turned down instead of clipping. Knows nothing of the game.
mergeInto(LibraryManager.library, {
  $StallAudio__deps: ['$StallPage'],
  $StallAudio: {
    ctx: null,
    mix: null,  // where voices connect: the limiter before the speakers
    buffers: [],
    voices: {},
    context: function() {
      if (StallAudio.ctx) return StallAudio.ctx;
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      try {
        StallAudio.ctx = new Ctx();
      } catch (e) {
        console.warn('no sound: ' + e);
        return null;
      }
      if (StallPage.paused) StallAudio.ctx.suspend().catch(function() {});
      StallAudio.mix = StallAudio.limiter(StallAudio.ctx);
      return StallAudio.ctx;
    },
    // About -1 dBFS at most, as the desktop mixer's limiter: fast down, back up in a quarter second.
    limiter: function(ctx) {
      if (!ctx.createDynamicsCompressor) return ctx.destination;
      var limiter = ctx.createDynamicsCompressor();
      limiter.threshold.value = -1;
      limiter.knee.value = 0;
      limiter.ratio.value = 20;
      limiter.attack.value = 0.001;
      limiter.release.value = 0.25;
      limiter.connect(ctx.destination);
      return limiter;
    },
    // Only within a touch, click or key may a browser let the context run.
    unlock: function() {
      var ctx = StallAudio.context();
      if (ctx && !StallPage.paused && ctx.state !== 'running') ctx.resume().catch(function() {});
    },
    pause: function(paused) {
      var ctx = StallAudio.ctx;
      if (!ctx) return;
      if (paused) ctx.suspend().catch(function() {});
      else ctx.resume().catch(function() {});
    },
    install: function() {
      var unlock = function() { StallAudio.unlock(); };
      ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, { capture: true, passive: true });
      });
      StallPage.onPause(StallAudio.pause);
    },
    // For tests: whether sound is heard and what plays.
    state: function() {
      var ctx = StallAudio.ctx;
      var voices = 0, loops = 0;
      for (var id in StallAudio.voices) {
        ++voices;
        if (StallAudio.voices[id].source.loop) ++loops;
      }
      return { context: ctx ? ctx.state : 'none', time: ctx ? ctx.currentTime : 0, voices: voices, loops: loops };
    },
  },
  $StallAudio__postset: 'StallAudio.install(); window["stallAudioState"] = function() { return StallAudio.state(); };',

  // True when a sound started now would be heard.
  stall_audio_running__deps: ['$StallAudio'],
  stall_audio_running: function() {
    var ctx = StallAudio.ctx;
    return ctx && ctx.state === 'running' ? 1 : 0;
  },

  stall_audio_buffer__deps: ['$StallAudio'],
  stall_audio_buffer: function(id, samplesPtr, count, sampleRate) {
    var ctx = StallAudio.context();
    if (!ctx || count <= 0) return 0;
    var buffer = ctx.createBuffer(1, count, sampleRate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samplesPtr >> 2, (samplesPtr >> 2) + count));
    StallAudio.buffers[id] = buffer;
    return 1;
  },

  stall_audio_play__deps: ['$StallAudio'],
  stall_audio_play: function(voice, bufferId, volume, loop) {
    var ctx = StallAudio.ctx;
    var buffer = StallAudio.buffers[bufferId];
    if (!ctx || !buffer) return 0;
    var source = ctx.createBufferSource();
    var gain = ctx.createGain();
    source.buffer = buffer;
    source.loop = !!loop;
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(StallAudio.mix || ctx.destination);
    source.onended = function() {
      if (StallAudio.voices[voice] && StallAudio.voices[voice].source === source) delete StallAudio.voices[voice];
      gain.disconnect();
    };
    StallAudio.voices[voice] = { source: source, gain: gain };
    source.start();
    return 1;
  },

  stall_audio_volume__deps: ['$StallAudio'],
  stall_audio_volume: function(voice, volume) {
    var v = StallAudio.voices[voice];
    if (v) v.gain.gain.value = volume;
  },

  stall_audio_stop__deps: ['$StallAudio'],
  stall_audio_stop: function(voice) {
    var v = StallAudio.voices[voice];
    if (!v) return;
    delete StallAudio.voices[voice];
    try { v.source.stop(); } catch (e) {}
  },

  stall_audio_playing__deps: ['$StallAudio'],
  stall_audio_playing: function(voice) { return StallAudio.voices[voice] ? 1 : 0; },
});
