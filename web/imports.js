// The functions the module imports from the page, which page.js gives it
// when it instantiates the module (Page.cpp declares them). Named here for
// the linker only, so that any other undefined symbol stays an error; no
// JavaScript of emscripten's is made: the page is the module's only host.
mergeInto(LibraryManager.library, {
  view: function (call, a, b, c, x, y) {},
  timeOfDay: function () {},
});
