// The page's font is the cut-down one packed with the page.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() { ENV['ISLET_FONT'] = '/font/islet.otf'; });
