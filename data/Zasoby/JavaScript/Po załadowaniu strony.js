document.addEventListener('DOMContentLoaded', function () {
  // kod uruchamiany po za³adowaniu strony
});
