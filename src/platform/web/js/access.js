// The page's side of the player's comfort settings: the reduced-motion preference of the system
// and vibration, both answering "no" quietly where the browser has neither.
mergeInto(LibraryManager.library, {
  stall_access_prefers_reduced_motion: function() {
    return (typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
  },
  stall_access_vibrate: function(milliseconds) {
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
  },
});
