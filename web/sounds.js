// The game's sounds, made off the page's thread (a pre-js of moonjourney.js). The game starts with
// every clip silent; each arrives by name through _mj_web_clip_ready as soon as it is found in the
// browser's Cache Storage or rendered by the sound workers (sound-worker.js), in the order given
// (the menu's first). A rendered clip is stored under a hash of its recipe, the roles and the
// synthesiser's version, so a later visit renders nothing, and a changed recipe or synthesiser
// renders again. An entry that is missing or does not decode is rendered again.
// Module.mjSounds tells how far it got (lookedUpMs once the cache has answered for every clip); a line
// on the console says when every clip is in.
var MJ_SOUND_CACHE = 'moonjourney-sounds';
var MJ_SOUND_WORKERS = 2;  // the long music on one, the short effects beside it

function mjSoundKey(text) {
  return crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)).then(function (hash) {
    return Array.from(new Uint8Array(hash).slice(0, 12), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
  });
}

// true when the game took the clip; false when the bytes are no clip it can read.
function mjGiveClip(name, bytes) {
  var path = '/tmp/mj-sound-' + name + '.wav';
  FS.writeFile(path, bytes);
  var taken = ccall('mj_web_clip_ready', 'number', ['string', 'string'], [name, path]) === 1;
  FS.unlink(path);
  return taken;
}

function mjStartSounds(version, names, recipesDir) {
  var status = Module.mjSounds = { total: names.length, ready: 0, cached: 0, rendered: 0, failed: 0, ms: 0 };
  var began = performance.now();
  var roles = FS.readFile(recipesDir + '/roles.json', { encoding: 'utf8' });
  var jobs = names.map(function (name) {
    return { name: name, recipe: FS.readFile(recipesDir + '/' + name + '.json', { encoding: 'utf8' }), roles: roles };
  });
  // Cache Storage and hashing are only there on https (or this machine); without them every
  // visit renders.
  var cached = typeof caches !== 'undefined' && self.crypto && crypto.subtle;
  var cacheOpen = cached ? caches.open(MJ_SOUND_CACHE).catch(function () { return null; }) : Promise.resolve(null);

  function finish(job, how) {
    status[how]++;
    if (how !== 'failed') status.ready++;
    if (status.ready + status.failed < status.total) return;
    status.ms = Math.round(performance.now() - began);
    console.log('moonjourney: sounds ready: ' + status.cached + ' from the cache, ' + status.rendered +
      ' rendered, ' + status.failed + ' failed, in ' + status.ms + ' ms');
    workers.forEach(function (w) { w.worker.terminate(); });
    cacheOpen.then(function (cache) { if (cache) forgetOthers(cache); });
  }

  // Entries of earlier recipes or synthesisers go once every clip is in.
  function forgetOthers(cache) {
    var wanted = new Set(jobs.map(function (job) { return job.url; }));
    cache.keys().then(function (requests) {
      requests.forEach(function (request) { if (!wanted.has(request.url)) cache.delete(request); });
    }).catch(function () {});
  }

  var queue = [];
  var workers = [];
  function render(job) {
    queue.push(job);
    if (workers.length < MJ_SOUND_WORKERS) startWorker();
    workers.forEach(feed);
  }
  function startWorker() {
    var slot = { worker: null, job: null };
    try {
      slot.worker = new Worker('sound-worker.js');
    } catch (e) {
      console.warn('moonjourney: no sound worker', e);
      return;
    }
    slot.worker.onmessage = function (e) { rendered(slot, e.data); };
    slot.worker.onerror = function (e) {
      console.warn('moonjourney: the sound worker failed', e.message);
      if (slot.job) finish(slot.job, 'failed');
      slot.job = null;
      workers.splice(workers.indexOf(slot), 1);
      if (queue.length) startWorker();
      workers.forEach(feed);
    };
    workers.push(slot);
  }
  function feed(slot) {
    if (slot.job || !queue.length) return;
    slot.job = queue.shift();
    slot.worker.postMessage({ name: slot.job.name, recipe: slot.job.recipe, roles: slot.job.roles });
  }
  function rendered(slot, answer) {
    var job = slot.job;
    slot.job = null;
    feed(slot);
    if (!job || answer.name !== job.name) return;
    if (answer.error || !mjGiveClip(job.name, answer.wav)) {
      console.warn('moonjourney: the sound ' + job.name + ' could not be made: ' + (answer.error || 'unreadable'));
      finish(job, 'failed');
      return;
    }
    finish(job, 'rendered');
    cacheOpen.then(function (cache) {
      if (cache && job.url) return cache.put(job.url, new Response(answer.wav, { headers: { 'Content-Type': 'audio/wav' } }));
    }).catch(function (e) { console.warn('moonjourney: the sound ' + job.name + ' was not stored', e); });
  }

  // From the cache when it is there and reads as a clip; the misses go to the workers in order.
  function lookUp(job) {
    return cacheOpen.then(function (cache) {
      if (!cache) return false;
      return mjSoundKey(version + '\n' + job.roles + '\n' + job.recipe).then(function (key) {
        job.url = new URL('mj-sounds/' + job.name + '-' + key + '.wav', location.href).href;
        return cache.match(job.url);
      }).then(function (response) {
        return response ? response.arrayBuffer() : null;
      }).then(function (buffer) {
        if (!buffer) return false;
        if (mjGiveClip(job.name, new Uint8Array(buffer))) return true;
        cache.delete(job.url);
        return false;
      });
    }).catch(function () { return false; });
  }
  Promise.all(jobs.map(lookUp)).then(function (found) {
    status.lookedUpMs = Math.round(performance.now() - began);
    jobs.forEach(function (job, i) { if (found[i]) finish(job, 'cached'); else render(job); });
  });
}
