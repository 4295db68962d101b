// The page around the game: options from the address, the loading bar, and pausing while the
// device stands upright or the tab is hidden.
(function () {
  var query = new URLSearchParams(location.search);
  var args = ['--data-dir', '/profile', '--size', innerWidth + 'x' + innerHeight];
  // ?trace sends every trace line to the console, where the browser test reads it.
  if (query.has('trace')) args.push('--trace', '/dev/stdout');
  if (query.get('start')) args.push('--start', query.get('start'));
  if (query.get('seed')) args.push('--seed', query.get('seed'));

  var progress = document.getElementById('progress');
  var started = false;
  // The bar's first part is the download, the rest the game being built (the sounds come later).
  var DOWNLOAD_SHARE = 0.9;
  function showProgress(fraction) { progress.style.width = (100 * fraction).toFixed(1) + '%'; }

  // The notch and the rounded corners: the page is laid out under them (viewport-fit=cover) and
  // the browser says how far in they reach, in CSS pixels, through env(safe-area-inset-*).
  var insets = document.createElement('div');
  insets.id = 'insets';  // laid out by page.css
  document.body.appendChild(insets);
  function updateSafeArea() {
    if (!started || !window.Module._mj_web_set_safe_area) return;
    var s = getComputedStyle(insets);
    window.Module._mj_web_set_safe_area(parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingTop) || 0,
      parseFloat(s.paddingRight) || 0, parseFloat(s.paddingBottom) || 0);
  }

  function portrait() { return innerHeight > innerWidth; }
  function shouldPause() { return document.hidden || portrait(); }
  function updatePause() {
    if (started && window.Module._mj_web_set_paused) window.Module._mj_web_set_paused(shouldPause() ? 1 : 0);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(DOWNLOAD_SHARE * Number(m[1]) / Number(m[2]));
    },
    onLoading: function (done, total) {
      showProgress(DOWNLOAD_SHARE + (1 - DOWNLOAD_SHARE) * done / total);
      if (done < total || started) return;
      started = true;
      document.getElementById('loading').style.display = 'none';
      updatePause();
      updateSafeArea();
    },
  };

  // Browsers let sound start only from a gesture; a touch's end is one everywhere.
  function resumeSound() {
    var context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) { document.addEventListener(type, resumeSound, true); });

  // Once visited, the site plays offline.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function () {});

  document.addEventListener('visibilitychange', updatePause);
  addEventListener('resize', updatePause);
  addEventListener('resize', updateSafeArea);
  // Long presses, pinches and double taps must not reach the browser.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });
})();
