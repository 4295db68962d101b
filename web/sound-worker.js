// The sound worker's side of the page (the pre-js of sound-worker.js): each message is a recipe,
// {name, recipe, roles} as text; each answer the rendered clip, {name, wav} (a WAV file's bytes), or
// {name, error}. Messages that come before the synthesiser is ready wait for it.
// A worker has no page to show what the site's security policy refused it; it says so on the console.
addEventListener('securitypolicyviolation', function (e) {
  console.error('moonjourney: security policy violation in the sound worker: ' + e.effectiveDirective + ' blocked ' +
    (e.blockedURI || 'inline'));
});

var mjWaiting = [];
var mjReady = false;

function mjRender(job) {
  try {
    FS.mkdirTree('/recipes');
    FS.writeFile('/recipes/roles.json', job.roles);
    FS.writeFile('/recipes/' + job.name + '.json', job.recipe);
    var out = '/' + job.name + '.wav';
    if (!ccall('mj_sound_render', 'number', ['string', 'string'], ['/recipes/' + job.name + '.json', out])) {
      postMessage({ name: job.name, error: 'the recipe could not be rendered' });
      return;
    }
    var wav = FS.readFile(out);
    FS.unlink(out);
    postMessage({ name: job.name, wav: wav }, [wav.buffer]);
  } catch (e) {
    postMessage({ name: job.name, error: String(e) });
  }
}

Module.onRuntimeInitialized = function () {
  mjReady = true;
  mjWaiting.forEach(mjRender);
  mjWaiting = [];
};

self.onmessage = function (e) {
  if (mjReady) mjRender(e.data); else mjWaiting.push(e.data);
};
